#pragma once
// With vsync the window presents at the display's rate and the engine's
// loop waits for each present: the engine counts the frames it hands over,
// the window's thread the frames it presented.

// Engine thread: sleeps until the window's thread has presented `frames`
// frames in all, or `wake` says so (looked at a few times a second).
void waitForPresent(unsigned long frames, bool (*wake)());

// Window thread: one more frame presented.
void framePresented();
