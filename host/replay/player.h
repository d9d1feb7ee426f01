#pragma once
// Playing a recording back (--replay, --timedemo, isotool replay-check).
// The player sits over the hooks, the clock and the exit that the host
// installed and holds the PC keyboard: at the first keystroke check of each
// pass it holds the frame against the pass's checkpoints and types the
// pass's keystrokes into the BIOS type-ahead buffer, so the engine reads
// them through its own rules as it read them when the run was recorded.
// The clock reads as it read then, moved on by the time that really
// passes, so a made-up world is the recorded one and the report's rate is
// the replay's own. Keys that the host types (the user's) only end a
// replay early; a timedemo ignores every one but Escape (and the window's
// close, which types Escape). Saving does nothing while a recording plays.
#include "host/replay/recording.h"

#include <cstdint>
#include <string>

struct playback_T {
    // --replay: each pass that reads a key waits for the key's recorded
    // time (the host goes on with its work meanwhile). Otherwise the
    // passes come as fast as the engine draws them.
    bool real_time = false;
    // --timedemo: at the end, the frames, the time, the rate and the ratio
    // to the recorded run's time on standard output, after the report.
    bool timedemo = false;
    // --replay-anyway: a difference is said, and the run goes on.
    bool anyway = false;
    // Called at each checkpoint held against the frame (isotool's report).
    void (*checked)(std::uint32_t pass, std::uint32_t frame, std::uint32_t recorded) = nullptr;
    // Called at the first check of every pass (isotool's pictures).
    void (*at_pass)(std::uint32_t pass) = nullptr;
};

// What became of the playback, at the end or at any moment.
struct playback_outcome_T {
    std::uint32_t checkpoints_held = 0;
    std::uint32_t checkpoints_differed = 0;
    std::uint32_t first_difference = 0;  // the pass; 0 when none
    bool differed = false;               // a checkpoint or the end differed
    bool ended_early = false;            // a key, the window's close or a signal ended it
    std::string difference;              // what differed first, for a message
};

// Starts playing `recording` (which stays the player's own copy), after
// the host installed its hooks and before the program starts. `label`
// names the recording in messages. A playback that differed ends the
// program with status 1 (the report comes first), unless `how.anyway`.
void startPlayback(const recording_T& recording, const playback_T& how, const std::string& label);
const playback_outcome_T& playbackOutcome();
// Tests and tools: the player's hooks come out again.
void stopPlayback();

// Why a recording's run cannot be this one's on these data files, as a
// sentence after the recording's label ("was recorded with another
// MAP.DAT ..."); "" when the files are the recorded ones.
std::string dataFilesMismatch(const recording_header_T& recorded, const file_print_T& graphic_data,
                              const file_print_T& map_file);
