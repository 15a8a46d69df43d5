// "Use Draw Results": a stored draw and its prizes for a tab.
#include "app/Pellora.h"

void Pellora::useDrawResults(int) {}
