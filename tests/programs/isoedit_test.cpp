/*
 * Runs isoedit with scripted keys in a data folder of its own and checks the edits pass by pass,
 * the closing report, and the messages and exit statuses of failed starts. The observers read the
 * globals map, person and VIEW_INSET while the program runs. They see a pass before its key has
 * worked, so a command's effect appears one pass later. Tests that arrange a failure do the
 * power-on themselves and arm the failure before calling scriptRun.
 */
#include "platform/video.h"
#include "render/scroll.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

class Isoedit : public testing::Test {
protected:
    void SetUp() override {
        data.write("_TAMO.DAT", fixtureGraphicData());
        data.write("MAP.DAT", fixtureMap().bytes);
    }
    void TearDown() override { resetEngine(); }
    TDataFolder data;
};

// Follows the player, person 1, and needs a loaded map; an observer that may run earlier has to
// test map first.
byte heightUnderPlayer() { return map->readMap(Emap_height, person[1]->returnX(), person[1]->returnY()); }

// One key per pass from pass 2 on, then Escape; `observe` sees every pass.
script_T keysInOwnPasses(const std::vector<char>& keys, const std::function<void(int)>& observe) {
    script_T script;
    // {'-', '+'} puts '-' in pass 2, '+' in pass 3 and Escape in pass 4. With n keys the observer
    // is thus called n + 2 times, which is the length of the lists the tests expect.
    int pass = 2;
    for (char key : keys) script.keys.push_back(keyChar(pass++, key));
    script.keys.push_back(keyEscape(pass));
    script.on_pass = observe;
    return script;
}

TEST_F(Isoedit, HeightCommandsStayWithinZeroToFourAndRedrawOnlyWhenWritten) {
    // Frames beyond one per pass are the commands' own redraws.
    std::vector<int> extra_frames;
    std::vector<int> heights;
    const script_T script = keysInOwnPasses({'-', '+', '+', '+', '+', '+', '-'}, [&](int pass) {
        // Each pass flips one frame, so the difference counts the additional ones. It grows by one
        // for each height written, and not for '-' at 0 or '+' at 4.
        extra_frames.push_back(framesFlipped() - pass);
        if (map != nullptr) heights.push_back(heightUnderPlayer());
    });
    const run_result_T result = runIsoedit(script);
    EXPECT_EQ(result.exit_status, 0);
    // Pass 3 shows the result of '-' at height 0 (nothing), then four raises, one refused, one lower.
    const std::vector<int> expected_heights = {0, 0, 0, 1, 2, 3, 4, 4, 3};
    // Pass 1 and pass 2 both show the untouched map. The first '+' is pressed in pass 3 and
    // appears as 1 in pass 4, the fourth entry.
    EXPECT_EQ(heights, expected_heights);
    const std::vector<int> expected_extra = {0, 0, 0, 1, 2, 3, 4, 4, 5};
    EXPECT_EQ(extra_frames, expected_extra);
}

TEST_F(Isoedit, TileCommandsWriteTilesZeroToFiveWithAnExtraFrameEachTime) {
    std::vector<int> tiles;
    int extra = 0;
    // '1' writes tile 0 and '6' tile 5. The second '6' changes nothing in the map but still draws,
    // unlike a refused height command.
    const script_T script = keysInOwnPasses({'1', '6', '6', '7', '0'}, [&](int pass) {
        if (map != nullptr)
            tiles.push_back(map->m_map_data[person[1]->returnY()][person[1]->returnX()][Emap_tile]);
        extra = framesFlipped() - pass;
    });
    runIsoedit(script);
    const std::vector<int> expected = {3, 3, 0, 5, 5, 5, 5};
    EXPECT_EQ(tiles, expected);
    EXPECT_EQ(extra, 3) << "'1', '6' and '6' again each drew a frame; '7' and '0' are no commands";
}

TEST_F(Isoedit, ViewInsetCommands) {
    std::vector<int> insets;
    int extra = 0;
    // '/' raises the inset and '*' lowers it, within 0 to 4. The first '*' and the fifth '/' are
    // refused. The new value is picked up by the next regular frame, so no extra one is drawn.
    const script_T script = keysInOwnPasses({'*', '/', '/', '/', '/', '/', '*'}, [&](int pass) {
        insets.push_back(VIEW_INSET);
        extra = framesFlipped() - pass;
    });
    runIsoedit(script);
    const std::vector<int> expected = {0, 0, 0, 1, 2, 3, 4, 4, 3};
    EXPECT_EQ(insets, expected);
    EXPECT_EQ(extra, 0);
}

TEST_F(Isoedit, ReportFormats) {
    struct case_T {
        int passes;
        int32 elapsed;
        const char* rate_line;
    };
    // The rate is passes * 100 / elapsed: 3 * 100 / 40 = 7.50, and 57 * 100 / 12500 = 0.456, shown
    // as 0.46. It takes at least five columns, so 7.50 gets a blank in front and 125.00 simply
    // runs wider.
    const case_T cases[] = {{3, 40, "o Average Flipping :  7.50\n"},
                            {57, 12500, "o Average Flipping :  0.46\n"},
                            {100, 80, "o Average Flipping : 125.00\n"}};
    for (const case_T& c : cases) {
        script_T script;
        // The clock stands still by itself and jumps once, in the last pass, so the elapsed time
        // is exactly the one in the table.
        script.hundredths_per_pass = 0;
        script.keys = {keyEscape(c.passes)};
        script.on_pass = [&](int pass) {
            if (pass == c.passes) scriptSetTime(script.start_hundredths + c.elapsed);
        };
        const run_result_T result = runIsoedit(script);
        EXPECT_EQ(result.output, std::string(BANK_LINES) + c.rate_line);
        EXPECT_EQ(result.exit_status, 0);
    }
}

TEST_F(Isoedit, EditsAreNeverWritten) {
    const auto before = data.snapshot();
    script_T script = keysInOwnPasses({'+', '+', '5'}, nullptr);
    runIsoedit(script);
    EXPECT_EQ(data.snapshot(), before);
    script_T look;
    look.keys = {keyEscape(1)};
    // 99 is outside the range of heights, so the check also fails if the observer never ran.
    byte height = 99;
    look.on_pass = [&](int) { height = heightUnderPlayer(); };
    runIsoedit(look);
    EXPECT_EQ(height, 0) << "a new start shows the map as the file holds it";
}

TEST_F(Isoedit, MissingFiles) {
    {
        TDataFolder folder;
        folder.write("_TAMO.DAT", fixtureGraphicData());
        script_T script;
        script.keys = {keyEscape(2)};
        const run_result_T result = runIsoedit(script);
        EXPECT_EQ(result.exit_status, 0) << "no MAP.DAT: a generated world";
        EXPECT_EQ(person[1]->returnX(), 50);
        EXPECT_EQ(folder.snapshot().size(), 1U) << "the generated world is not saved";
        EXPECT_EQ(result.errors, "") << "a missing map is no fault here";
    }
    // The graphics file is missing in both rounds, and the failure must be the same with and
    // without a map.
    for (bool map_present : {true, false}) {
        TDataFolder folder;
        if (map_present) folder.write("MAP.DAT", fixtureMap().bytes);
        script_T script;
        const run_result_T result = runIsoedit(script);
        EXPECT_EQ(result.output, "File not found : TAMO.DAT\n");
        // The message holds the resolved path, so the expected one is made canonical as well.
        EXPECT_EQ(result.errors, "isoedit: cannot open _TAMO.DAT in " +
                                     std::filesystem::canonical(folder.path()).string() + "\n");
        EXPECT_EQ(result.exit_status, 1) << "a fatal start-up failure is no success";
        EXPECT_EQ(currentVideoMode(), TEXT_MODE);
    }
}

// A data file whose close fails (a read error that a network folder tells
// only then) is said on standard error, naming it; both programs go on with
// what they read, and end as usual.
TEST_F(Isoedit, AFailedCloseOfADataFileIsSaid) {
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "isoedit" : "isoview");
        script_T script;
        script.keys = {keyEscape(2)};
        enginePowerOn(script);
        // Armed after the power-on and before the run, so it covers the closes at start-up. The
        // expected text also fixes their order, _TAMO.DAT before MAP.DAT.
        failFileClosesWith(EIO);
        const run_result_T result = scriptRun([editor] {
            if (editor) {
                isoedit::programMain();
            } else {
                isoview::programMain();
            }
        });
        EXPECT_EQ(result.exit_status, 0) << result.output;
        EXPECT_EQ(result.output.rfind(BANK_LINES, 0), 0U) << result.output;
        const std::string name = editor ? "isoedit" : "isoview";
        EXPECT_EQ(result.errors, name + ": closing _TAMO.DAT failed: " + std::strerror(EIO) + "\n" + name +
                                     ": closing MAP.DAT failed: " + std::strerror(EIO) + "\n");
    }
}

TEST_F(Isoedit, RunTimeErrors) {
    {
        TDataFolder folder;
        std::vector<byte> short_file = fixtureGraphicData();
        short_file.resize(700);
        folder.write("_TAMO.DAT", short_file);
        const run_result_T result = runIsoedit({});
        // The test fixes the number and the start of the line, and leaves open the place named
        // after "at".
        EXPECT_EQ(result.output.rfind("Runtime error 100 at ", 0), 0U) << result.output;
        EXPECT_EQ(result.exit_status, 100);
        EXPECT_EQ(currentVideoMode(), VESA_MODE) << "a run-time error leaves the display as it is";
    }
    enginePowerOn({});
    failAllocationsAfter(0);
    const run_result_T result = scriptRun([] { isoedit::programMain(); });
    EXPECT_EQ(result.output.rfind("Runtime error 203 at ", 0), 0U) << result.output;
    EXPECT_EQ(result.exit_status, 203);
}

TEST_F(Isoedit, CounterTimesHundredDoesNotWrap) {
    // 30 million passes would take too long; the report's arithmetic is what matters.
    enginePowerOn({});
    // 30000000 * 100 = 3000000000 is more than a signed 32-bit number holds (2147483647). Over
    // 90000 hundredths that makes 33333.33.
    isoedit::counter = 30000000;
    isoedit::start_time = 90000;
    program = &isoedit::PROGRAM;
    // closeProgram is called without programMain before it, so the state is set up by hand: the
    // counter, the start time, the program and the seven buffers.
    for (int i = 0; i < 7; i++) allocateVirtualBuffer(i);
    const run_result_T result = scriptRun([] { isoedit::closeProgram(); });
    EXPECT_NE(result.output.find("o Average Flipping : 33333.33\n"), std::string::npos) << result.output;
}

}  // namespace
