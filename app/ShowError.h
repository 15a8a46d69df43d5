#pragma once

class PelloraException;

// The error box: titled "Error encountered.", it shows the exception's
// message and, after an empty line, its detail. Returns once the player has
// closed it.
void showError(const PelloraException& error);
