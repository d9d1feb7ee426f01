#pragma once
// With vsync the window takes a frame at most once a display frame and the
// engine's loop waits for each of its frames to be taken: the engine counts
// the frames it hands over, the window's thread the frames it took. The
// engine draws its next frame while the window presents the last, so a
// frame that costs the engine most of a display frame still keeps the
// display's rate.

// Engine thread: sleeps until the window's thread has taken `frames`
// frames in all, or `wake` says so (looked at a few times a second).
void waitForTaken(unsigned long frames, bool (*wake)());

// Window thread: one more frame taken for its display frame.
void frameTaken();
