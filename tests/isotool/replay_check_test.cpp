// replay-check plays a recording headless and reports its checkpoints, its
// keystrokes and the screens of chosen passes; what is no recording of
// these data files is refused with its reason.
#include "tests/isotool/tool_runner.h"
#include "tests/replay/replay_runs.h"
#include "tests/support/engine_reset.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Records one short isoedit run afresh for each test, together with the screen of pass 4 as it was
// seen live, so a replay can be held against the original and not just against itself.
class ReplayCheck : public testing::Test {
protected:
    void SetUp() override {
        data.write("_TAMO.DAT", fixtureGraphicData());
        data.write("MAP.DAT", fixtureMap().bytes);
        script_T script;
        // Pass 4 has no key of its own, but its frame is the first after the arrow key of pass 3.
        // Escape in pass 7 ends the run, which makes 7 the last pass a test can ask for.
        script.keys = {keyChar(2, '+'), keyArrowRight(3), keyChar(5, '1'), keyEscape(7)};
        script.on_pass = [this](int pass) {
            if (pass == 4) screen_4 = screenRgb();
        };
        // The last argument is the checkpoint interval: every second pass from pass 1 on.
        const run_result_T run = recordRun(ISOEDIT, script, "run.isorec", 2);
        ASSERT_EQ(run.exit_status, 0);
        resetEngine();
    }
    TDataFolder data;
    std::vector<byte> screen_4;
};

// Counts matches that do not overlap; the pattern is a regular expression, so special characters
// in it need escaping.
std::size_t count(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return static_cast<std::size_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), {}));
}

TEST_F(ReplayCheck, ReportsEveryCheckpointTheKeysAndTheScreensAsked) {
    const tool_result_T result = runTool({"replay-check", "run.isorec", data.path(), "--keys", "--frame", "4",
                                          "pass4.png", "--frame", "4", "again.png"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("run.isorec: isoedit test, 4 keystrokes in 7 passes"), std::string::npos)
        << result.out;
    // Passes 1, 3, 5 and 7 by the interval, and 3, 4 and 6 after keys.
    EXPECT_EQ(count(result.out, "pass [134567]: frame [0-9a-f]{8}, held\n"), 6U) << result.out;
    EXPECT_NE(result.out.find("pass 2: keystroke 2B/0D '+' at "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("pass 3: keystroke 00/4D at "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("run.isorec: every checkpoint held (6), the run ended at pass 7 with status 0"),
              std::string::npos)
        << result.out;
    const png_picture_T png = pngFile("pass4.png");
    std::vector<byte> rgb;
    for (std::size_t i = 0; i < png.samples.size(); i += 4)
        rgb.insert(rgb.end(), {png.samples[i], png.samples[i + 1], png.samples[i + 2]});
    // The replayed picture must equal the screen captured while recording, not merely agree with
    // the recording's own check sums.
    EXPECT_EQ(rgb, screen_4);
    EXPECT_EQ(readBytes("again.png"), readBytes("pass4.png")) << "a pass asked for twice";
}

TEST_F(ReplayCheck, RefusesWhatItCannotPlayAndSaysWhereARunDiffers) {
    std::vector<byte> damaged = readBytes("run.isorec");
    // Flipping all bits of the last byte is sure to change it, while the beginning stays intact,
    // so the file is still recognised as a recording.
    damaged[damaged.size() - 1] ^= 0xFF;
    writeBytes("damaged.isorec", damaged);
    fixture_map_T other = fixtureMap();
    other.set(51, 50, 1, 2);  // a hill beside the start
    // Made only after damaged.isorec is written, because relative names now lead to this folder.
    // Cases that name no data folder therefore meet the other MAP.DAT, and the recording is given
    // by its full path.
    TDataFolder elsewhere;
    elsewhere.write("_TAMO.DAT", fixtureGraphicData());
    elsewhere.write("MAP.DAT", other.bytes);
    const std::string recording = data.path() + "/run.isorec";
    struct refusal_T {
        std::vector<std::string> arguments;
        int status;
        const char* says;  // on standard error, or standard output for a run that differed
    };
    // Status 1 means a recording that cannot be played or a run that differed, 2 a fault in the
    // arguments. The cases with --frame 0, a missing PNG name and --loud run beside the wrong map
    // and still expect 2, so the arguments must be checked before the data files. The case of pass
    // 8 names the matching folder, since its message needs the recording's length.
    const refusal_T cases[] = {
        {{"replay-check", data.path() + "/damaged.isorec"}, 1, "is damaged: its check sum does not match"},
        {{"replay-check", data.path() + "/MAP.DAT"}, 1, "is not a recording (it does not begin with ISOREC)"},
        {{"replay-check", recording},
         1,
         "run.isorec was recorded with another MAP.DAT (30000 bytes, CRC-32 "},
        {{"replay-check", recording, elsewhere.path(), "--anyway"},
         1,
         "differs at pass 1: the frame's CRC-32 is"},
        {{"replay-check", recording, "--frame", "0", "x.png"},
         2,
         "--frame's pass must be a number from 1 on"},
        {{"replay-check", recording, "--frame", "3"}, 2, "--frame takes a pass and a PNG file"},
        {{"replay-check", recording, data.path(), "--frame", "8", "x.png"},
         2,
         "--frame 8: the run ends at pass 7"},
        {{"replay-check"}, 2, "replay-check takes a recording"},
        {{"replay-check", recording, "--loud"}, 2, "replay-check has no option --loud"},
    };
    for (const refusal_T& c : cases) {
        const tool_result_T result = runTool(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.says;
        // The two streams are joined because a differing run may be reported on either one.
        EXPECT_NE((result.err + result.out).find(c.says), std::string::npos) << result.err << result.out;
    }
}

}  // namespace
