#pragma once
// Print Screen: the frame the window shows, saved in the user's pictures
// folder by a thread of its own, so neither the engine nor the window waits
// for the disk. Each shot says on standard error where it went, or why it
// could not be written.
#include "host/sdl/sdl_frame_slot.h"

// Window thread: copies the frame and hands it to the writer, at once.
// `program` names the file and the messages.
void takeScreenshot(const frame_T& frame, const char* program);

// Window thread, at its end: writes what was asked for so far and ends the
// writer.
void finishScreenshots();
