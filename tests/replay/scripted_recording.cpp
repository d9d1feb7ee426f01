// A recording made in-process, for tests that need one from the native
// engine (the browser test plays it on the web page):
//
//   scripted_recording isoview|isoedit OUT.isorec KEY...
//
// runs the program on the current folder's data files with the keys, each
// a KeyboardEvent.code ("ArrowRight", "Digit3", "NumpadAdd") read ten passes
// after the one before, at ten milliseconds a pass; Escape follows the last.
#include "host/launch/launch.h"
#include "host/replay/recorder.h"
#include "host/replay/replay_clock.h"
#include "tests/replay/replay_runs.h"
#include "tests/support/engine_reset.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr int PASSES_PER_KEY = 10;
constexpr std::uint64_t MICROSECONDS_PER_PASS = 10000;
constexpr std::uint32_t CHECKPOINT_INTERVAL = 8;

std::uint64_t now_us = 0;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "isoview") != 0 && std::strcmp(argv[1], "isoedit") != 0)) {
        std::fprintf(stderr, "usage: scripted_recording isoview|isoedit OUT.isorec KEY...\n");
        return 2;
    }
    const program_choice_T& program = std::strcmp(argv[1], "isoedit") == 0 ? ISOEDIT : ISOVIEW;
    script_T script;
    int pass = PASSES_PER_KEY;
    for (int i = 3; i < argc; i++, pass += PASSES_PER_KEY) {
        try {
            script.keys.push_back(keyPress(pass, argv[i]));
        } catch (const std::invalid_argument& error) {
            std::fprintf(stderr, "scripted_recording: %s\n", error.what());
            return 2;
        }
    }
    script.keys.push_back(keyEscape(pass));
    script.max_passes = pass + 1;
    script.on_pass = [](int at) { now_us = static_cast<std::uint64_t>(at - 1) * MICROSECONDS_PER_PASS; };
    setReplayClock([] { return now_us; });
    enginePowerOn(script);
    recording_header_T header = headerHere(program, CHECKPOINT_INTERVAL);
    header.version = programVersion();
    std::string reason;
    if (!startRecording(argv[2], header, reason)) {
        std::fprintf(stderr, "scripted_recording: %s\n", reason.c_str());
        return 1;
    }
    const run_result_T run = scriptRun(program.main);
    std::fputs(run.errors.c_str(), stderr);
    return run.exit_status == 0 && !run.hung ? 0 : 1;
}
