#pragma once
// Whether anybody can see the window: minimized, hidden by the window
// manager (another workspace) or wholly covered, nobody can, and the
// engine's thread may sleep until somebody can again.

// Window thread: what the window's state says now.
void setWindowUnseen(bool unseen);

// Engine thread: whether the window is unseen, a flag read without a lock.
bool windowUnseen();

// Engine thread: sleeps until the window is seen again or `wake` says so,
// looking at `wake` a few times a second.
void sleepWhileUnseen(bool (*wake)());
