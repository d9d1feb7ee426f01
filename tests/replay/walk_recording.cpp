// Makes the shipped walk, bench/walk.isorec: isoview on the shipped world,
// recorded in-process, walking once round the island and through its middle,
// one step every 100 passes at a pass a millisecond (ten steps a second
// when it plays in real time). The frame benchmark's moving scene and the
// timedemo figures of docs/PERFORMANCE.md play it; a regression test holds
// its checkpoints. Run it again when the shipped world changes:
//
//   cd build/data && ../tests/replay/walk_recording ../../bench/walk.isorec
#include "host/launch/launch.h"
#include "host/replay/recorder.h"
#include "host/replay/replay_clock.h"
#include "tests/replay/replay_runs.h"
#include "tests/support/engine_reset.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int PASSES_PER_STEP = 100;
constexpr std::uint32_t CHECKPOINT_INTERVAL = 1024;

struct leg_T {
    const char* key;  // "ArrowUp", ...
    int steps;
};

// From the start at (48, 52): up to the north shore, round the island
// against the clock, and back through the hills of the middle.
const leg_T WALK[] = {
    {"ArrowUp", 34},   {"ArrowLeft", 26},  {"ArrowDown", 60},  {"ArrowRight", 60}, {"ArrowUp", 56},
    {"ArrowLeft", 30}, {"ArrowDown", 30},  {"ArrowRight", 20}, {"ArrowDown", 16},  {"ArrowLeft", 40},
    {"ArrowUp", 36},   {"ArrowRight", 24}, {"ArrowDown", 14},
};

std::uint64_t now_us = 0;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: walk_recording OUT.isorec (in a folder holding the shipped world)\n");
        return 2;
    }
    script_T script;
    int pass = PASSES_PER_STEP;
    for (const leg_T& leg : WALK) {
        for (int i = 0; i < leg.steps; i++, pass += PASSES_PER_STEP)
            script.keys.push_back(keyPress(pass, leg.key));
    }
    script.keys.push_back(keyEscape(pass));
    script.max_passes = pass + 1;
    script.on_pass = [](int at) { now_us = static_cast<std::uint64_t>(at - 1) * 1000; };
    setReplayClock([] { return now_us; });
    enginePowerOn(script);
    recording_header_T header = headerHere(ISOVIEW, CHECKPOINT_INTERVAL);
    header.version = programVersion();
    std::string reason;
    if (!startRecording(argv[1], header, reason)) {
        std::fprintf(stderr, "walk_recording: %s\n", reason.c_str());
        return 1;
    }
    const run_result_T run = scriptRun(ISOVIEW.main);
    std::fputs(run.errors.c_str(), stderr);
    if (run.exit_status != 0 || run.hung) {
        std::fprintf(stderr, "walk_recording: isoview did not end as it should:\n%s", run.output.c_str());
        return 1;
    }
    return 0;
}
