/*
 * Plays one of the two programs inside the test process, recording it or feeding it a recording,
 * and moves recordings between files and memory. In both kinds of run the engine is powered on
 * with the script first, then the recorder or player starts, and scriptRun calls the program's
 * entry last. A recording read from a file can be changed and encoded again, which lets tests
 * build runs that differ.
 */
#include "tests/replay/replay_runs.h"

#include "host/replay/fingerprints.h"
#include "host/replay/recorder.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

const program_choice_T ISOVIEW = {"isoview", [] { isoview::programMain(); }};
const program_choice_T ISOEDIT = {"isoedit", [] { isoedit::programMain(); }};

// Fingerprints the data files as they are at the call, so it has to come before a run that may
// save the map.
recording_header_T headerHere(const program_choice_T& choice, std::uint32_t interval) {
    recording_header_T header;
    header.program = choice.name;
    header.version = "test";
    header.graphic_data = printOfFile("_TAMO.DAT");
    header.map_file = printOfFile("MAP.DAT");
    header.checkpoint_interval = interval;
    return header;
}

run_result_T recordRun(const program_choice_T& choice, const script_T& script, const std::string& path,
                       std::uint32_t interval) {
    enginePowerOn(script);
    std::string reason;
    EXPECT_TRUE(startRecording(path, headerHere(choice, interval), reason)) << reason;
    const run_result_T result = scriptRun(choice.main);
    abandonRecording();  // a run that hung never reached its exit
    return result;
}

run_result_T replayRun(const program_choice_T& choice, const script_T& script, const std::string& path,
                       const playback_T& how) {
    const recording_T recording = readFile(path);
    enginePowerOn(script);
    startPlayback(recording, how, path);
    const run_result_T result = scriptRun(choice.main);
    stopPlayback();
    return result;
}

std::vector<byte> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty vector, not an error.
    return std::vector<byte>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::vector<byte>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

recording_T readFile(const std::string& path) {
    const std::vector<byte> bytes = readBytes(path);
    recording_T recording;
    std::string problem;
    // EXPECT and not ASSERT, which can't be used in a function that returns a value; the caller
    // goes on with whatever was read.
    EXPECT_TRUE(readRecording(bytes.data(), bytes.size(), recording, problem)) << path << " " << problem;
    return recording;
}

std::vector<byte> encode(const recording_T& recording) {
    std::vector<byte> file;
    appendHeader(file, recording.header);
    record_T last{Erecord_checkpoint, 0, 0, 0, 0, 0};
    for (const record_T& record : recording.records) appendRecord(file, last, record);
    return file;
}
