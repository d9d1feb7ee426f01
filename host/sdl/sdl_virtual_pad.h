#pragma once
// A gamepad that exists only in this process (SDL's virtual game
// controller), for the window tests: plugged in, worked and unplugged by
// SDL's names for its buttons ("a", "start", "dpleft") and axes ("leftx",
// "lefty"). Each call returns once SDL shows the change taken in (5 s at
// most), so a change undone right after is still seen. A failure is said on
// standard error.
void virtualPadAttach();
void virtualPadDetach();
void virtualPadButton(const char* name, bool down);
void virtualPadAxis(const char* name, int value);  // -32768..32767
