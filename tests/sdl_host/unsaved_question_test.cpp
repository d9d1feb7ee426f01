// The window's question before Escape or a close ends a run with unsaved
// work: held once, let through the second time within the answer's time,
// asked anew after any other key or once the time is up.
#include "host/help/unsaved_question.h"
#include "host/sdl/sdl_unsaved_question.h"
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::chrono::milliseconds;
using clock_T = std::chrono::steady_clock;

const std::string TITLE = "isoedit \u2014 MAP.DAT";

class UnsavedQuestion : public testing::Test {
protected:
    // The question outlives a single test, so each test begins with a title that carries the
    // unsaved mark and with no question standing.
    void SetUp() override {
        powerOn({});
        // Whatever an earlier test left standing is answered.
        setProgramTitle((TITLE + UNSAVED_MARK).c_str());
        anotherKeyTyped();
    }
    void TearDown() override { powerOn({}); }
    // Tests hand holdQuit times counted from this one instant, so the answer's time can run out
    // without any waiting.
    const clock_T::time_point start = clock_T::now();
    const milliseconds answer_time = std::chrono::seconds(UNSAVED_QUESTION_SECONDS);
};

TEST_F(UnsavedQuestion, WithoutUnsavedWorkNothingIsHeld) {
    // The title now lacks the mark SetUp gave it, so there is nothing to ask about.
    setProgramTitle(TITLE.c_str());
    EXPECT_FALSE(holdQuit(start));
    setProgramTitle("isoview");
    EXPECT_FALSE(holdQuit(start));
}

TEST_F(UnsavedQuestion, TheSecondQuitWithinTheAnswersTimeGoesThrough) {
    const struct {
        const char* name;
        milliseconds second_after;
        bool another_key_between;
        bool second_held;
    } cases[] = {
        {"at once", milliseconds(0), false, false},
        {"just in time", answer_time - milliseconds(1), false, false},
        {"too late: asked again", answer_time, false, true},
        {"after another key: asked again", milliseconds(100), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases that are asked again leave a question standing; this clears it, so the next
        // case's first quit is held.
        anotherKeyTyped();
        EXPECT_TRUE(holdQuit(start));
        if (c.another_key_between) anotherKeyTyped();
        // The end of the answer's time is already too late: one millisecond before it the quit
        // goes through, exactly on it the question is asked anew.
        EXPECT_EQ(holdQuit(start + c.second_after), c.second_held);
    }
}

TEST_F(UnsavedQuestion, AQuitThatWentThroughLeavesNoQuestionStanding) {
    EXPECT_TRUE(holdQuit(start));
    EXPECT_FALSE(holdQuit(start + milliseconds(10)));
    // 20 ms is still well within the first question's time, so a question wrongly left standing
    // would let this quit through.
    EXPECT_TRUE(holdQuit(start + milliseconds(20))) << "a third Escape asks again";
}

TEST_F(UnsavedQuestion, AnEscapeOfAKeyHeldDownAnswersNothing) {
    EXPECT_TRUE(holdQuit(start));
    // `true` marks the repeat of a key held down. It is held like a first quit but neither answers
    // the question nor takes it away, so the real press at 700 ms goes through.
    EXPECT_TRUE(holdQuit(start + milliseconds(500), true));
    EXPECT_TRUE(holdQuit(start + milliseconds(600), true));
    EXPECT_FALSE(holdQuit(start + milliseconds(700))) << "a press answers";
    EXPECT_TRUE(holdQuit(start + milliseconds(800), true)) << "held with no question standing: asks";
}

TEST(UnsavedQuestionText, NamesTheWorkTheTitleNames) {
    const struct {
        const char* title;
        const char* work;
    } cases[] = {
        {"isoedit \u2014 MAP.DAT *", "MAP.DAT"},
        {"isoedit \u2014 world/MAP.DAT *", "world/MAP.DAT"},
        {"MAP.DAT *", "MAP.DAT"},
    };
    for (const auto& c : cases) {
        // The work is what stands between the dash and the mark, folder included; a title without
        // a dash is taken whole, less the mark.
        EXPECT_EQ(unsavedQuestion(c.title), std::string("Unsaved changes to ") + c.work +
                                                " \u2014 F2 saves \u00b7 Escape again quits without saving")
            << c.title;
    }
}

}  // namespace
