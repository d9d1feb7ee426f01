#pragma once
// Runs one of the two programs in-process over the headless host.
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "tests/support/engine_reset.h"

inline run_result_T runIsoview(const script_T& script) {
    return runEngine(script, [] { isoview::programMain(); });
}
inline run_result_T runIsoedit(const script_T& script) {
    return runEngine(script, [] { isoedit::programMain(); });
}

// Frames presented so far: the first flip after the mode set moves the
// window four times, every later one five times.
inline int framesFlipped() {
    return windowControlCalls() == 0 ? 0 : static_cast<int>((windowControlCalls() + 1) / 5);
}

inline const char* const BANK_LINES =
    "* VIDEO write bank : 0\n* VIDEO read  bank : 0\n* VIDEO shift bank : 0\n\n";
