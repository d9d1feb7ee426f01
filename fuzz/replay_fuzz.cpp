// The recording reader over any bytes, and every recording it accepts
// played into a program over the headless host: a hostile recording may
// be refused or differ, never crash the reader, the player or the engine.
//
// Input: a recording file. Whatever reads is written back and read again,
// to the same records; one whose passes end by pass 400 is then played
// into the program it names (isoview for any other name) on the shipped
// world, which must end, on its own or by the Escape the player types
// after a recording that stops short.
#include "fuzz/fuzz_support.h"
#include "host/replay/player.h"
#include "host/replay/recording.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "tests/support/engine_reset.h"

#include <cstdint>

namespace {

constexpr std::uint32_t PLAYED_PASSES = 400;

bool sameRecords(const recording_T& a, const recording_T& b) {
    if (a.records.size() != b.records.size()) return false;
    for (std::size_t i = 0; i < a.records.size(); i++) {
        const record_T& x = a.records[i];
        const record_T& y = b.records[i];
        if (x.kind != y.kind || x.pass != y.pass || x.time_ms != y.time_ms) return false;
        if (x.kind == Erecord_key && x.keystroke != y.keystroke) return false;
        if (x.kind == Erecord_checkpoint && x.frame != y.frame) return false;
        if (x.kind == Erecord_end && x.exit_status != y.exit_status) return false;
    }
    return true;
}

void checkRoundTrip(const recording_T& recording) {
    std::vector<byte> file;
    appendHeader(file, recording.header);
    record_T last{Erecord_checkpoint, 0, 0, 0, 0, 0};
    for (const record_T& record : recording.records) appendRecord(file, last, record);
    recording_T again;
    std::string problem;
    if (!readRecording(file.data(), file.size(), again, problem))
        fuzzFailure("a written recording is refused");
    if (!sameRecords(recording, again)) fuzzFailure("a written recording reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    writeShippedFile("_TAMO.DAT");
    writeShippedFile("MAP.DAT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    recording_T recording;
    std::string problem;
    if (!readRecording(data, size, recording, problem)) {
        if (problem.empty()) fuzzFailure("a refusal without its reason");
        return 0;
    }
    checkRoundTrip(recording);
    if (!recording.records.empty() && recording.records.back().pass > PLAYED_PASSES) return 0;
    script_T script;
    script.max_passes = static_cast<int>(PLAYED_PASSES) + 8;
    enginePowerOn(script);
    playback_T how;
    how.anyway = (size & 1) != 0;
    startPlayback(recording, how, "fuzzed.isorec");
    const bool editor = recording.header.program == "isoedit";
    const run_result_T run = scriptRun([editor] {
        if (editor) isoedit::programMain();
        else isoview::programMain();
    });
    stopPlayback();
    if (run.hung) fuzzFailure("a replay did not end");
    resetEngine();
    return 0;
}
