/*
 * Records a run by standing between the program and the host's hooks, clock and exit handler.
 * startRecording() keeps the ones it finds and puts its own in their place; from then on the
 * callbacks turn keystroke checks, keystroke reads and the exit into records, and call the
 * handlers found before. Records go through add(), which encodes them into one buffer in memory
 * and copies the new bytes to the partial file at the same offset. Everything shares the single
 * `recorder` object. finish() adds the end, saves the buffer and takes the hooks out again.
 */
#include "host/replay/recorder.h"

#include "host/replay/fingerprints.h"
#include "host/replay/pass_count.h"
#include "host/replay/replay_clock.h"
#include "pc/pc.h"

#include "host/replay/live_file.h"

#include <cstring>

namespace {

struct recorder_T {
    bool active = false;
    std::string path;
    std::string partial;
    int live = -1;  // FILE.partial
    bool live_failed = false;
    recording_header_T header;
    std::vector<byte> file;
    std::size_t start_clock_at = 0;
    // The base that the next record's advances are counted from. appendRecord() moves its pass on
    // at every record, but its time only at keys and the end.
    record_T last{Erecord_checkpoint, 0, 0, 0, 0, 0};
    TPassCount passes;
    std::uint64_t start_us = 0;  // the first check of pass 1
    std::uint64_t loop_end_us = 0;
    bool loop_ended = false;
    bool clock_read = false;
    std::uint32_t keys = 0;
    std::uint32_t checkpoint_pass = 0;  // of the last checkpoint
    std::uint32_t key_pass = 0;         // the pass of the last keystroke read
    std::uint32_t key_frame = 0;
    host_hooks_T inner;
    clock_source_T inner_clock = nullptr;
    exit_handler_T inner_exit = nullptr;
};

recorder_T recorder;

void say(const std::string& text) {
    writeErrorOutput((recorder.header.program + ": " + text + "\n").c_str());
}

// The bytes from `at` on, as they stand in memory, into FILE.partial.
void writeLive(std::size_t at, std::size_t length) {
    // After one failed write nothing more goes to the partial file, but `file` keeps growing in
    // memory, and finish() saves from there.
    if (recorder.live < 0 || recorder.live_failed) return;
    std::string reason;
    if (writeLiveFile(recorder.live, recorder.file.data() + at, length, at, reason)) return;
    recorder.live_failed = true;
    say(recorder.partial + " cannot be written (" + reason +
        "); the recording goes on, to be written at the end");
}

void add(const record_T& record) {
    const std::size_t before = recorder.file.size();
    appendRecord(recorder.file, recorder.last, record);
    writeLive(before, recorder.file.size() - before);
}

// Whole milliseconds since pass 1 began: with start_us 1,000,000, a time of 1,650,400 gives 650.
// Before pass 1 it is 0. The capped value is raised to the last record's time, because
// appendRecord() subtracts the two unsigned and a smaller one would wrap round to a huge advance.
std::uint32_t milliseconds(std::uint64_t at_us) {
    if (recorder.passes.pass() == 0 || at_us < recorder.start_us) return 0;
    const std::uint64_t ms = (at_us - recorder.start_us) / 1000;
    const std::uint32_t capped =
        ms > RECORDING_MAX_COUNT ? RECORDING_MAX_COUNT : static_cast<std::uint32_t>(ms);
    return capped < recorder.last.time_ms ? recorder.last.time_ms : capped;
}

void checkpoint(std::uint32_t pass, std::uint32_t frame) {
    // A checkpoint has no time field in the file, so it repeats the last record's time and leaves
    // the base for the next key unchanged.
    add(record_T{Erecord_checkpoint, pass, recorder.last.time_ms, 0, frame, 0});
    recorder.checkpoint_pass = pass;
}

void onKeystrokeCheck() {
    if (recorder.passes.check()) {
        const std::uint32_t pass = recorder.passes.pass();
        if (pass == 1) recorder.start_us = replayMicroseconds();
        // Every so many passes, and the first frame that shows what the
        // keys of the pass before did.
        const bool after_keys = recorder.keys > 0 && recorder.key_pass == pass - 1;
        // An interval of 4096 gives passes 1, 4097, 8193 and so on. The interval is a divisor
        // here, so the header must not bring 0.
        if ((pass - 1) % recorder.header.checkpoint_interval == 0 || after_keys)
            checkpoint(pass, screenCrc());
    }
    if (recorder.inner.keystroke_check != nullptr) recorder.inner.keystroke_check();
}

void onKeystrokeRead(word keystroke) {
    const std::uint32_t pass = recorder.passes.pass();
    // The first read of a pass comes before anything the key does, so the
    // screen still shows the pass's frame.
    if (recorder.keys == 0 || recorder.key_pass != pass) recorder.key_frame = screenCrc();
    recorder.key_pass = pass;
    recorder.keys++;
    add(record_T{Erecord_key, pass, milliseconds(replayMicroseconds()), keystroke, 0, 0});
    if (recorder.inner.keystroke_read != nullptr) recorder.inner.keystroke_read(keystroke);
}

// The loop's end is the switch back from the picture's mode.
void onModeSet(word mode) {
    // Mode changes before pass 1 are the program's start and do not count. Only the first one
    // after it is kept, so time spent between the loop and the exit stays out of the recorded
    // length.
    if (mode != MODE_101 && recorder.passes.pass() > 0 && !recorder.loop_ended) {
        recorder.loop_ended = true;
        recorder.loop_end_us = replayMicroseconds();
    }
    if (recorder.inner.mode_set != nullptr) recorder.inner.mode_set(mode);
}

dos_time_T recordingClock() {
    const dos_time_T now = recorder.inner_clock();
    // Only the first reading is kept. It overwrites the four clock bytes already in the header, in
    // memory and in the partial file, without moving anything after them; the end's check sum is
    // taken later and so covers the new bytes.
    if (!recorder.clock_read) {
        recorder.clock_read = true;
        const byte clock[4] = {now.hour, now.minute, now.second, now.hundredths};
        std::memcpy(recorder.file.data() + recorder.start_clock_at, clock, sizeof clock);
        writeLive(recorder.start_clock_at, sizeof clock);
    }
    return now;
}

void uninstall() {
    recorder.active = false;
    if (recorder.live >= 0) closeLiveFile(recorder.live);
    recorder.live = -1;
    setHostHooks(recorder.inner);
    setClockSource(recorder.inner_clock);
    setExitHandler(recorder.inner_exit);
}

// The extra checkpoint is written only if no record of a later pass exists, since passes may not
// go back, and only if that pass has none yet. With the last key in pass 40 and the exit in the
// same pass, it is added with advance 0; had pass 41 begun, its own checkpoint would already show
// what the key did.
void finish(int status) {
    // The frame in which the last keystroke was read (Escape's, in a run
    // that ended as it should) shows where the run got to.
    if (recorder.keys > 0 && recorder.last.pass <= recorder.key_pass &&
        recorder.checkpoint_pass != recorder.key_pass)
        checkpoint(recorder.key_pass, recorder.key_frame);
    const std::uint64_t end_us = recorder.loop_ended ? recorder.loop_end_us : replayMicroseconds();
    add(record_T{Erecord_end, recorder.passes.pass(), milliseconds(end_us), 0, 0,
                 static_cast<byte>(status & 0xFF)});
    const save_outcome_T outcome =
        saveFileAtomically(recorder.path.c_str(), nullptr, recorder.file.data(), recorder.file.size());
    const std::string partial = recorder.partial;
    const bool live_whole = !recorder.live_failed;
    // Closes the partial file, which must happen before it is removed below. When the save fails,
    // that file stays as the copy to fall back on.
    uninstall();
    if (outcome.saved) {
        removeLiveFile(partial);
        say("recorded " + recorder.path + " (" + std::to_string(recorder.keys) + " keys in " +
            std::to_string(recorder.passes.pass()) + " passes)");
    } else {
        say(recorder.path + " not recorded: " + outcome.reason +
            (live_whole ? "; the recording is in " + partial : std::string()));
    }
}

void onExit(int status) {
    // finish() has put the earlier exit handler back by the time it is called here, so an exit
    // from inside that handler does not come through the recorder again.
    const exit_handler_T inner = recorder.inner_exit;
    if (recorder.active) finish(status);
    if (inner != nullptr) inner(status);
}

bool refuse(std::string& reason, const std::string& text) {
    reason = text;
    return false;
}

}  // namespace

bool startRecording(const std::string& path, const recording_header_T& header, std::string& reason) {
    const std::string not_a_file = whyNotAFile(path);
    if (!not_a_file.empty()) return refuse(reason, path + " " + not_a_file);
    // Forgets all earlier state, the kept hooks included, so a recording must not be running when
    // this is called. The hooks are replaced only after the partial file is open; a refusal
    // therefore leaves the host's as they were.
    recorder = recorder_T{};
    recorder.path = path;
    recorder.partial = path + ".partial";
    recorder.header = header;
    std::string why;
    recorder.live = openLiveFile(recorder.partial, why);
    if (recorder.live < 0) return refuse(reason, "cannot make " + recorder.partial + ": " + why);
    recorder.file.reserve(65536);
    recorder.start_clock_at = appendHeader(recorder.file, header);
    writeLive(0, recorder.file.size());
    recorder.inner = hostHooks();
    recorder.inner_clock = clockSource();
    recorder.inner_exit = exitHandler();
    // The host's other hooks (its title, messages, ...) stay as they are.
    host_hooks_T hooks = recorder.inner;
    hooks.keystroke_check = onKeystrokeCheck;
    hooks.keystroke_read = onKeystrokeRead;
    hooks.mode_set = onModeSet;
    setHostHooks(hooks);
    setClockSource(recordingClock);
    setExitHandler(onExit);
    recorder.active = true;
    return true;
}

void abandonRecording() {
    if (recorder.active) uninstall();
}
