// Recorded runs on the shipped world, played headless: every checkpoint
// must hold. recordings/ holds runs recorded in the window with --vsync
// (so that a few seconds are a few hundred passes): isoview walking,
// isoedit editing the shipped map (with undo, redo and a save), and isoedit
// on a world it made up; beside them the shipped walk. A run that no longer holds is a change of what the
// programs show or do; when the shipped world itself changed (its files differ from the recorded ones), make
// the recordings again as docs/DEVELOPING.md says.
#include "tests/replay/replay_runs.h"
#include "tests/support/engine_reset.h"
#include "tests/support/fixture_files.h"

#include "host/replay/fingerprints.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A frame takes milliseconds in the sanitizer build, and a recorded run can
// hold hundreds of thousands: there each plays its first passes only.
#ifdef ISO_SANITIZED
constexpr std::uint32_t PASS_BUDGET = 3000;
#else
constexpr std::uint32_t PASS_BUDGET = RECORDING_MAX_COUNT;
#endif

std::vector<std::string> recordedRuns() {
    std::vector<std::string> runs = {std::string(WALK_RECORDING)};
    for (const fs::directory_entry& entry : fs::directory_iterator(RECORDINGS_DIR)) {
        if (entry.path().extension() == ".isorec") runs.push_back(entry.path().string());
    }
    return runs;
}

// Each plays in a folder of its own that holds the shipped world's files,
// the map only when the run read one (without it isoedit makes up the
// world the recorded clock seeds).
TEST(RecordedRuns, HoldEveryCheckpointOnTheShippedWorld) {
    for (const std::string& path : recordedRuns()) {
        SCOPED_TRACE(path);
        const recording_T recording = readFile(path);
        TDataFolder folder;
        folder.write("_TAMO.DAT", readBytes(std::string(SHIPPED_DATA_DIR) + "/_TAMO.DAT"));
        if (recording.header.map_file.present)
            folder.write("MAP.DAT", readBytes(std::string(SHIPPED_DATA_DIR) + "/MAP.DAT"));
        ASSERT_TRUE(recording.ended());
        const std::string changed =
            dataFilesMismatch(recording.header, printOfFile("_TAMO.DAT"), printOfFile("MAP.DAT"));
        ASSERT_EQ(changed, "") << "the shipped world changed since this run was recorded: record it again";
        const program_choice_T& program = recording.header.program == "isoedit" ? ISOEDIT : ISOVIEW;
        const std::uint32_t last_pass = recording.records.back().pass;
        script_T script;
        script.max_passes = static_cast<int>(std::min(last_pass + 1, PASS_BUDGET));
        const run_result_T replayed = replayRun(program, script, path, playback_T{});
        if (last_pass < PASS_BUDGET) {
            EXPECT_EQ(replayed.exit_status, 0) << replayed.errors;
        } else {
            EXPECT_TRUE(replayed.hung) << "stopped at the pass budget";
        }
        EXPECT_FALSE(playbackOutcome().differed) << playbackOutcome().difference;
        EXPECT_GT(playbackOutcome().checkpoints_held, 1U);
        resetEngine();
    }
}

}  // namespace
