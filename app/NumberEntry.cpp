// Entering played games: the 16-row forms and the 45-button pad.
#include "app/Pellora.h"

void Pellora::buildTattslottoForm() {}
void Pellora::buildOzLottoForm() {}
void Pellora::buildPowerballForm() {}
void Pellora::buildLottoStrikeForm() {}
void Pellora::buildSetForLifeForm() {}

void Pellora::showNumberForm(int) {}
void Pellora::enterTattslottoForm() {}
void Pellora::enterOzLottoForm() {}
void Pellora::enterPowerballForm() {}
void Pellora::enterLottoStrikeForm() {}
void Pellora::enterSetForLifeForm() {}

void Pellora::togglePadNumber(unsigned) {}
void Pellora::clearNumberPad() {}
void Pellora::enterPadNumbers() {}
