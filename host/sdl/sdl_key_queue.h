#pragma once
// Keystrokes on their way from the window's thread, which reads the real
// keyboard, to the engine's thread, the only one that may touch the BIOS
// type-ahead buffer.
#include "base/types.h"

// Window thread: queues one keystroke (dropped when the queue is full).
// `repeat`: typed by a key held down, not by a press.
void queueKeystroke(byte character, byte scan_code, bool repeat = false);

// Engine thread: pushes every queued keystroke that `admit` lets through
// into the BIOS buffer, or throws them all away when `discard`. Returns at
// once when nothing waits or the window's thread is queueing at this
// moment; the keys then go at the next call.
using admit_T = bool (*)(byte character, byte scan_code, bool repeat);
void deliverKeystrokes(bool discard, admit_T admit);
