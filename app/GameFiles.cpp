// File "Open" and "Save": saved-game files.
#include "app/Pellora.h"

int Pellora::saveGames()
{
    return -1;
}

int Pellora::openGames()
{
    return -1;
}
