#pragma once
// Keystrokes on their way from the window's thread, which reads the real
// keyboard, to the engine's thread, the only one that may touch the BIOS
// type-ahead buffer.
#include "base/types.h"

// Window thread: queues one keystroke (dropped when the queue is full).
void queueKeystroke(byte character, byte scan_code);

// Engine thread: pushes every queued keystroke into the BIOS buffer, or
// throws them away when `discard`. Returns at once when nothing waits or the
// window's thread is queueing at this moment; the keys then go at the next
// call.
void deliverKeystrokes(bool discard);
