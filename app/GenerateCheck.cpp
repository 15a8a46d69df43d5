// "Generate Numbers" and "Check Numbers".
#include "app/Pellora.h"

int Pellora::generateNumbers()
{
    return 0;
}

void Pellora::checkNumbers()
{
}
