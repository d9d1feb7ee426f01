/*
 * Plays scripted runs of the viewer in-process and checks its frame count, the persons' positions,
 * its output and its exit status. A script says in which pass each key arrives, and its on_pass
 * hook samples the engine while the program runs. The persons, isoview::counter and the video mode
 * are globals that outlast the run, so the tests read them afterwards and the engine is reset only
 * in TearDown.
 */
#include "graphics/graphic_data.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Isoview : public testing::Test {
protected:
    void SetUp() override {
        data.write("_TAMO.DAT", fixtureGraphicData());
        data.write("MAP.DAT", fixtureMap().bytes);
    }
    void TearDown() override { resetEngine(); }
    TDataFolder data;
};

struct position_T {
    int16 x, y;
    bool operator==(const position_T&) const = default;
};
// Reads the engine's live persons, so call it from on_pass or after a run, before resetEngine.
position_T where(int k) { return {person[k]->returnX(), person[k]->returnY()}; }

TEST_F(Isoview, WithoutKeysItDrawsEveryPassAndNobodyMoves) {
    script_T script;
    script.keys = {keyEscape(40)};
    bool still = true;
    script.on_pass = [&](int pass) {
        // Pass 40 is left out because the chasers step in the pass that reads Escape.
        if (pass < 40) still = still && where(1) == position_T{50, 50} && where(2) == position_T{45, 52};
        // The hook runs after the pass's flip: in pass 3 there were 4 + 5 + 5 = 14 window calls,
        // and (14 + 1) / 5 = 3.
        EXPECT_EQ(framesFlipped(), pass);
    };
    const run_result_T result = runIsoview(script);
    EXPECT_TRUE(still);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(isoview::counter, 40);
}

TEST_F(Isoview, EscapeAsTheFirstKeyStillLetsEveryoneActOnce) {
    script_T script;
    script.keys = {keyEscape(1)};
    const run_result_T result = runIsoview(script);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(isoview::counter, 1);
    EXPECT_EQ(where(1), (position_T{50, 50}));
    EXPECT_NE(where(2), (position_T{45, 52})) << "the chasers step in the pass that read Escape";
    EXPECT_NE(where(3), (position_T{53, 47}));
}

TEST_F(Isoview, KeysWalkOneStepPerPassAndTheRestIsDrained) {
    script_T script;
    // Three keys typed during one frame: only the first is handled.
    script.keys = {keyArrowRight(2), keyArrowRight(2), keyArrowDown(2), keyChar(3, 'a'), keyEscape(4)};
    position_T after_key{};
    script.on_pass = [&](int pass) {
        // The key of pass 2 shows only here, since the hook runs before its pass takes a key.
        if (pass == 3) after_key = where(1);
    };
    const run_result_T result = runIsoview(script);
    EXPECT_EQ(after_key, (position_T{51, 50}));
    // Still 51,50 at the end, so the second Right and the Down were dropped, not kept for passes 3
    // and 4.
    EXPECT_EQ(where(1), (position_T{51, 50})) << "a key without a command leaves the player";
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(isoview::counter, 4);
}

TEST_F(Isoview, ReportFormat) {
    script_T script;
    script.keys = {keyEscape(250)};
    script.hundredths_per_pass = 4;
    const run_result_T result = runIsoview(script);
    // 250 passes of 4 hundredths take 10 seconds, and 250 / 10 = 25.
    EXPECT_EQ(result.output, std::string(BANK_LINES) + "o Average Flipping : 25.000000\n");
    EXPECT_EQ(currentVideoMode(), TEXT_MODE);
}

TEST_F(Isoview, RunAcrossTheHourReportsItsTrueRate) {
    script_T script;
    script.start_hundredths = (12 * 3600 + 59 * 60 + 59) * 100;  // 12:59:59.00
    script.hundredths_per_pass = 2;
    script.keys = {keyEscape(100)};
    const run_result_T result = runIsoview(script);
    // The clock ends at 13:00:01.00, with smaller minutes and seconds than at the start; the rate
    // is right only if the hour counts: 100 passes in 2 seconds.
    EXPECT_EQ(result.output, std::string(BANK_LINES) + "o Average Flipping : 50.000000\n");
}

TEST_F(Isoview, MissingFilesAreNamedWithTheirFolder) {
    struct case_T {
        bool graphic_data, map;
        const char* output;
        const char* missing;  // the file named on standard error
    };
    // The graphic data is looked for first, so with both files gone only it is named. A missing
    // map prints nothing on standard output.
    const case_T cases[] = {{false, true, "File not found.\n", "_TAMO.DAT"},
                            {true, false, "", "MAP.DAT"},
                            {false, false, "File not found.\n", "_TAMO.DAT"}};
    for (const case_T& c : cases) {
        TDataFolder folder;
        if (c.graphic_data) folder.write("_TAMO.DAT", fixtureGraphicData());
        if (c.map) folder.write("MAP.DAT", fixtureMap().bytes);
        script_T script;
        script.keys = {keyEscape(1)};
        const run_result_T result = runIsoview(script);
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.errors, "isoview: cannot open " + std::string(c.missing) + " in " +
                                     std::filesystem::canonical(folder.path()).string() + "\n");
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(currentVideoMode(), TEXT_MODE);
        EXPECT_EQ(modeSets(), 0U) << "every failure comes before the mode switch";
    }
}

TEST_F(Isoview, AFileNamedWithItsFolderIsNamedAsItStands) {
    // The shipped world's files are read by their full path.
    const char* const before = GRAPHIC_DATA_FILE;
    GRAPHIC_DATA_FILE = "/no/such/folder/_TAMO.DAT";
    script_T script;
    const run_result_T result = runIsoview(script);
    // The name is a global, so it is put back before the checks, for whatever test runs next.
    GRAPHIC_DATA_FILE = before;
    EXPECT_EQ(result.output, "File not found.\n");
    EXPECT_EQ(result.errors, "isoview: cannot open /no/such/folder/_TAMO.DAT\n");
    EXPECT_EQ(result.exit_status, 1);
}

TEST_F(Isoview, StartUpAllocationFailures) {
    struct case_T {
        long allocations_before_failure;
        const char* output;
    };
    // The first three allocations belong to the persons: with 2 let through the third fails as a
    // person's, with 3 the next one is already a virtual buffer's.
    const case_T cases[] = {{0, "Person Allocation Error\n"},
                            {2, "Person Allocation Error\n"},
                            {3, "Virtual Buffer Allocation Error\n"},
                            {9, "Virtual Buffer Allocation Error\n"}};
    for (const case_T& c : cases) {
        enginePowerOn({});
        // Set after power-on and before the program starts, so that the count begins with the
        // program's own allocations.
        failAllocationsAfter(c.allocations_before_failure);
        const run_result_T result = scriptRun([] { isoview::programMain(); });
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.exit_status, 1);
    }
}

}  // namespace
