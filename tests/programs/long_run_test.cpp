// The report's rate over runs of an hour and more, and across midnight: the
// elapsed time keeps its hours and its day, and the frame count its frames
// past 2^31, in both programs.
#include "platform/video.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

namespace {

constexpr int32 HOUR = 360000;
constexpr int32 MINUTE = 6000;

TEST(LongRun, RateKeepsTheHoursAndTheDay) {
    struct case_T {
        const char* name;
        int32 start;    // time of day at the first stamp
        int32 elapsed;  // hundredths from the first stamp to the last
        int passes;     // a pass a minute: a rate of 1/60
    };
    const case_T cases[] = {
        {"59 minutes", 12 * HOUR, 59 * MINUTE, 59},
        {"one hour exactly", 12 * HOUR, HOUR, 60},
        {"two and a half hours", 12 * HOUR + 40 * MINUTE, 2 * HOUR + 30 * MINUTE, 150},
        {"across midnight", 23 * HOUR + 45 * MINUTE, HOUR + 30 * MINUTE, 90},
    };
    TDataFolder data;
    data.write("_TAMO.DAT", fixtureGraphicData());
    data.write("MAP.DAT", fixtureMap().bytes);
    for (const case_T& c : cases) {
        script_T script;
        script.start_hundredths = c.start;
        script.hundredths_per_pass = 0;
        script.keys = {keyEscape(c.passes)};
        script.on_pass = [&](int pass) {
            if (pass == c.passes) scriptSetTime(c.start + c.elapsed);
        };
        const run_result_T viewer = runIsoview(script);
        EXPECT_EQ(viewer.output, std::string(BANK_LINES) + "o Average Flipping : 0.016667\n") << c.name;
        EXPECT_EQ(viewer.exit_status, 0);
        const run_result_T editor = runIsoedit(script);
        EXPECT_EQ(editor.output, std::string(BANK_LINES) + "o Average Flipping :  0.02\n") << c.name;
        EXPECT_EQ(editor.exit_status, 0);
    }
    resetEngine();
}

TEST(LongRun, RateKeepsFramesPastTwoToTheThirtyOne) {
    // Ten hours at 111,111 frames a second: 4 billion frames, more than a
    // 32-bit count holds. Running them would take the ten hours; the
    // report's arithmetic over the count is what matters.
    const auto report = [](auto& counter, auto& start_time, void (*close)()) {
        enginePowerOn({});
        counter = 4000000000LL;
        start_time = 10 * HOUR;
        for (int i = 0; i < MAX_BUFFER; i++) allocateVirtualBuffer(i);
        return scriptRun(close).output;
    };
    program = &isoview::PROGRAM;
    EXPECT_EQ(report(isoview::counter, isoview::start_time, isoview::closeProgram),
              std::string(BANK_LINES) + "o Average Flipping : 111111.111111\n");
    program = &isoedit::PROGRAM;
    EXPECT_EQ(report(isoedit::counter, isoedit::start_time, isoedit::closeProgram),
              std::string(BANK_LINES) + "o Average Flipping : 111111.11\n");
    resetEngine();
}

}  // namespace
