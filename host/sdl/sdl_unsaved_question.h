#pragma once
// Escape and the window's close button with unsaved work, on the engine's
// thread. While the title carries the unsaved mark, the first Escape (or
// close) does not reach the program: the window asks what to do, and a
// second one within UNSAVED_QUESTION_SECONDS goes through and ends the
// run with its report; any other key takes the question away and reaches
// the program as ever. Without unsaved work nothing is held. Ctrl+C and
// the signals that end a program never come here.
#include <chrono>

// An Escape typed or a close asked, at `now`: true when it is held back
// and the question shown, false when it goes through. An Escape that a key
// held down `repeat`s is held while the question stands: it answers
// nothing.
bool holdQuit(std::chrono::steady_clock::time_point now, bool repeat = false);
// Any other key reached the program: the question, if any, is taken away.
void anotherKeyTyped();
