#pragma once
// The window host of the two programs: the emulated PC's mode 0x101 shown in
// an SDL2 window through its colour table, and the real keyboard typed into
// its BIOS type-ahead buffer; over the picture, what the program tells the
// user and, on F1, the help.
#include "host/help/help_table.h"

#include "host/settings/settings.h"

// Installs the PC's host hooks and the Ctrl+C handler. `title` names the
// program in the message when no window can open, and in the window's title
// until the program gives one through the PC (setProgramTitle); the window
// opens as `settings` say.
// Nothing of SDL starts until the program switches to mode 0x101.
void sdlHostInstall(const char* title, const run_settings_T& settings);

// For a program that edits: a gamepad's face and shoulder buttons type its
// edit keys as well. Before the first mode set.
void sdlHostPadEditKeys();

// The keys that the window's F1 panel shows (host/help). Before the first
// mode set.
void sdlHostHelp(const program_help_T& help);
