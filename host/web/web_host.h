#pragma once
// The web page's host of the two programs: the emulated PC's mode 0x101
// drawn on the page's canvas through its colour table, the page's keyboard
// typed into its BIOS type-ahead buffer, standard output and the exit status
// shown on the page. It knows only the PC; page/ holds the page itself.

// Installs the PC's host hooks, exit handler and file saver (web_save.h),
// and makes the folder the program starts in (web_world.h).
void webHostInstall();
