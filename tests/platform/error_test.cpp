#include "platform/error.h"
#include "host/script/script_host.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "platform/video.h"

#include <gtest/gtest.h>

namespace {

TEST(OccurError, IsoviewPrintsAndEndsWithOne) {
    scriptPowerOn({});
    program = &isoview::PROGRAM;
    const run_result_T result = scriptRun([] { occurError("This mode not supported."); });
    EXPECT_EQ(result.output, "This mode not supported.\n");
    EXPECT_EQ(result.exit_status, 1);
}

TEST(OccurError, IsoeditReturnsToTextModeAndEndsWithOne) {
    scriptPowerOn({});
    program = &isoedit::PROGRAM;
    const run_result_T result = scriptRun([] {
        initGraph();
        occurError("This mode not supported.");
    });
    EXPECT_EQ(result.output, "This mode not supported.\n");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(currentVideoMode(), TEXT_MODE);
}

TEST(RunTimeError, ReportsItsNumberAndEndsWithIt) {
    scriptPowerOn({});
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
    scriptPowerOn({});
    failAllocationsAfter(0);
    program = &isoview::PROGRAM;
    run_result_T result = scriptRun([] { allocateOrFail(10, "Person Allocation Error", "TPerson"); });
    EXPECT_EQ(result.output, "Person Allocation Error\n");
    EXPECT_EQ(result.exit_status, 1);
    scriptPowerOn({});
    failAllocationsAfter(0);
    program = &isoedit::PROGRAM;
    result = scriptRun([] { allocateOrFail(10, "Person Allocation Error", "TPerson"); });
    EXPECT_EQ(result.output, "Runtime error 203 at TPerson.\n");
    EXPECT_EQ(result.exit_status, 203);
}

}  // namespace
