#pragma once
#include "host/settings/settings.h"

// The window's own thread: it starts SDL's video, owns the window and takes
// its events, so no present or event ever holds up the engine's thread. The
// engine's thread asks and hands over through the calls below.

struct window_opened_T {
    bool opened = false;
    int refresh_rate = 60;  // the display's, frames per second
    char error[256] = "";   // SDL's reason when the window did not open
};

// Starts the thread, which opens the window as `settings` say, hidden,
// titled with the program's name (which screenshots take as theirs); waits
// for its answer. Once started the thread runs until stopped.
window_opened_T startWindowThread(const char* title, const run_settings_T& settings);
// Closes the window, ends SDL and joins the thread (nothing when it never
// started or has stopped already). False when the display went away and
// the thread cannot end: the process then has to end without it.
bool stopWindowThread();
// Shows or hides the window, without waiting for it.
void askWindowShown(bool shown);
// Gives the window a new title, without waiting for it.
void askWindowTitle(const char* title);
// Wakes the thread for the frame just offered.
void frameOffered();
// How often the user asked to close the window so far.
unsigned closeRequests();
