#include "app/ShowError.h"

#include "base/PelloraException.h"
#include "ui/Dialogs.h"

#include <string>

void showError(const PelloraException& error)
{
    // Built as plain text so that a per-cent sign in either part (a file
    // name, say) is shown as it is.
    std::string text = "Error : ";
    text += error.what();
    text += "\n\n";
    text += error.detail();
    showMessage(text, "Error encountered.");
}
