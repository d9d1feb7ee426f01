/*
 * Holds back a quit by posting a question with a deadline, and lets the next one through if it
 * comes in time. `asked` can outlast the deadline, so a later quit asks afresh.
 */
#include "host/sdl/sdl_unsaved_question.h"

#include "host/help/unsaved_question.h"
#include "host/sdl/sdl_overlay.h"
#include "pc/pc.h"

namespace {

using clock_T = std::chrono::steady_clock;

constexpr std::chrono::seconds QUESTION_TIME{UNSAVED_QUESTION_SECONDS};

bool asked = false;
clock_T::time_point answer_by;

bool questionStanding(clock_T::time_point now) { return asked && now < answer_by; }

}  // namespace

bool holdQuit(clock_T::time_point now, bool repeat) {
    if (!unsavedWorkMarked()) return false;
    if (questionStanding(now)) {
        // A repeat leaves the deadline as it was.
        if (repeat) return true;
        asked = false;
        withdrawQuestion();
        return false;
    }
    asked = true;
    answer_by = now + QUESTION_TIME;
    postQuestion(unsavedQuestion(programTitle()).c_str(), QUESTION_TIME);
    return true;
}

void anotherKeyTyped() {
    if (!asked) return;
    asked = false;
    withdrawQuestion();
}
