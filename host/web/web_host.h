#pragma once
// The web page's host of the two programs: the emulated PC's mode 0x101
// drawn on the page's canvas through its colour table, the page's keyboard
// typed into its BIOS type-ahead buffer, standard output and the exit status
// shown on the page. It knows only the PC; page/ holds the page itself.

#include "host/help/help_table.h"

// Installs the PC's host hooks, exit handler and file saver (web_save.h),
// and makes the folder the program starts in (web_world.h); `help` is the
// program's keys for the page's key list (webKeyList).
void webHostInstall(const program_help_T& help);
void webHelpInstall(const program_help_T& help);
