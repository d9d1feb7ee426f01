/*
 * Runs fatal calls inside scriptRun and compares the captured output, the exit status and, where
 * graphics was entered first, the video mode left behind. Both programs share these calls, and the
 * global program decides which form a failure takes, so each test sets it after the power-on and
 * before the run.
 */
#include "platform/error.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

namespace {

TEST(OccurError, IsoviewPrintsAndEndsWithOne) {
    enginePowerOn({});
    program = &isoview::PROGRAM;
    const run_result_T result = scriptRun([] { occurError("This mode not supported."); });
    EXPECT_EQ(result.output, "This mode not supported.\n");
    EXPECT_EQ(result.exit_status, 1);
}

TEST(OccurError, IsoeditReturnsToTextModeAndEndsWithOne) {
    enginePowerOn({});
    program = &isoedit::PROGRAM;
    const run_result_T result = scriptRun([] {
        // Graphics mode comes first so that the TEXT_MODE check below has something to prove: the
        // error has to leave that mode.
        initGraph();
        occurError("This mode not supported.");
    });
    EXPECT_EQ(result.output, "This mode not supported.\n");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(currentVideoMode(), TEXT_MODE);
}

TEST(RunTimeError, ReportsItsNumberAndEndsWithIt) {
    enginePowerOn({});
    program = &isoedit::PROGRAM;
    const run_result_T result = scriptRun([] {
        initGraph();
        runTimeError(100, "loadGraphicData");
    });
    EXPECT_EQ(result.output, "Runtime error 100 at loadGraphicData.\n");
    EXPECT_EQ(result.exit_status, 100);
    EXPECT_EQ(currentVideoMode(), VESA_MODE) << "the display stays as it was";
}

TEST(AllocateOrFail, EachProgramsFailure) {
    enginePowerOn({});
    // With a count of 0 not even the first allocation succeeds. The count is armed after the
    // power-on in both halves.
    failAllocationsAfter(0);
    program = &isoview::PROGRAM;
    run_result_T result = scriptRun([] { allocateOrFail(10, "Person Allocation Error", "TPerson"); });
    EXPECT_EQ(result.output, "Person Allocation Error\n");
    EXPECT_EQ(result.exit_status, 1);
    enginePowerOn({});
    failAllocationsAfter(0);
    program = &isoedit::PROGRAM;
    result = scriptRun([] { allocateOrFail(10, "Person Allocation Error", "TPerson"); });
    EXPECT_EQ(result.output, "Runtime error 203 at TPerson.\n");
    EXPECT_EQ(result.exit_status, 203);
}

}  // namespace
