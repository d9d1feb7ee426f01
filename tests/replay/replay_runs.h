#pragma once
// Runs of the two programs in-process over the headless host, recorded
// into a file or played back from one.
#include "host/headless/headless_host.h"
#include "host/replay/player.h"
#include "host/replay/recording.h"

#include <string>
#include <vector>

struct program_choice_T {
    const char* name;  // "isoview" or "isoedit"
    void (*main)();
};
extern const program_choice_T ISOVIEW;
extern const program_choice_T ISOEDIT;

// The header a program in the current folder would record.
recording_header_T headerHere(const program_choice_T& program, std::uint32_t interval);

// Runs the program with `script`'s keys, recording into `path`.
run_result_T recordRun(const program_choice_T& program, const script_T& script, const std::string& path,
                       std::uint32_t interval);
// Plays the recording at `path` into the program; `script` gives the card,
// the clock and any keys "the user" types meanwhile.
run_result_T replayRun(const program_choice_T& program, const script_T& script, const std::string& path,
                       const playback_T& how);

std::vector<byte> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<byte>& bytes);
recording_T readFile(const std::string& path);  // fails the test when it is no recording
// The recording written out again, as the recorder would write it.
std::vector<byte> encode(const recording_T& recording);
