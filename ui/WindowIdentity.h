#pragma once

// Gives every window the program shows from now on the class name
// "pellora" (the desktop file's StartupWMClass, so a desktop groups the
// windows under the program's launcher) and the program's icon. Call once,
// before the first window is shown.
void giveWindowsPelloraIdentity();
