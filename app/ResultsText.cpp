// The report file, the help page and the licence text.
#include "app/Pellora.h"

void Pellora::saveResults() {}

void Pellora::loadHelp() {}

void Pellora::showLicense()
{
    UserInterface::showLicense();
}
