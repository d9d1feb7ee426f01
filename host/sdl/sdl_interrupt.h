#pragma once
// Ctrl+C in the terminal or console the program was started from (and on
// POSIX systems SIGTERM and SIGHUP too): a wish to end that the engine's
// thread looks at (and turns into Escape), with each system's own calls
// (sdl_interrupt.cpp for POSIX signals, sdl_interrupt_windows.cpp for the
// console's control events).
#include <thread>

// From now on Ctrl+C asks the program to end; a second one ends it at once,
// should the program never come back to a keystroke check. A Ctrl+C ignored
// from the start (a program started with & from a script, or SIGHUP under
// nohup) stays ignored.
void catchInterrupt();
bool interruptAsked();
// Runs `body` on a new thread that never takes the interrupt.
std::thread startThreadWithoutInterrupt(void (*body)());
