#include "host/replay/player.h"

#include "host/replay/fingerprints.h"
#include "host/replay/pass_count.h"
#include "host/replay/replay_clock.h"
#include "pc/pc.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32 HUNDREDTHS_PER_DAY = 24 * 360000;
constexpr byte ESCAPE_CHARACTER = 27;
constexpr byte ESCAPE_SCAN_CODE = 0x01;

struct key_T {
    std::uint32_t pass;
    std::uint32_t time_ms;
    word keystroke;
};

struct checkpoint_T {
    std::uint32_t pass;
    std::uint32_t frame;
};

struct player_T {
    bool active = false;
    playback_T how;
    std::string label;
    std::string program;
    byte start_clock[4] = {};
    std::vector<key_T> keys;
    std::vector<checkpoint_T> checkpoints;
    bool has_end = false;
    record_T end{};
    std::uint32_t last_pass = 0;  // of the last record
    std::size_t next_key = 0;
    std::size_t next_checkpoint = 0;
    TPassCount passes;
    std::uint64_t start_us = 0;
    std::uint64_t loop_end_us = 0;
    bool loop_ended = false;
    bool stop_asked = false;  // a typed key, heard inside the host's check
    typed_by_T stop_asked_by = Etyped_by_key;
    bool stopped = false;  // nothing more comes from the recording
    int empty_checks = 0;  // checks in a row that found nothing to read
    bool clock_read = false;
    dos_time_T first_reading{};
    playback_outcome_T outcome;
    host_hooks_T inner;
    clock_source_T inner_clock = nullptr;
    exit_handler_T inner_exit = nullptr;
};

player_T player;

void say(const std::string& text) { writeErrorOutput((player.program + ": " + text + "\n").c_str()); }

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// From here on the recording types nothing but the Escape that ends the run.
void stop() {
    player.stopped = true;
    clearKeystrokes();
    playKeystroke(ESCAPE_CHARACTER, ESCAPE_SCAN_CODE);
}

// A difference the run can go on from (with --replay-anyway), or one
// after which the recording has nothing more to give it.
enum going_on_T { Ecan_go_on, Emust_stop };

void differ(std::uint32_t pass, const std::string& what, going_on_T going_on = Ecan_go_on) {
    const bool goes_on = player.how.anyway && going_on == Ecan_go_on;
    playback_outcome_T& outcome = player.outcome;
    if (!outcome.differed) {
        outcome.differed = true;
        outcome.first_difference = pass;
        outcome.difference = what;
        say("the replay of " + player.label + " differs from the recording at pass " + std::to_string(pass) +
            ": " + what + (goes_on ? "; it goes on (--replay-anyway)" : "; it stops here"));
    }
    if (!goes_on) stop();
}

void holdCheckpoints(std::uint32_t pass) {
    while (player.next_checkpoint < player.checkpoints.size() &&
           player.checkpoints[player.next_checkpoint].pass <= pass) {
        const checkpoint_T& checkpoint = player.checkpoints[player.next_checkpoint++];
        const std::uint32_t frame = screenCrc();
        if (player.how.checked != nullptr) player.how.checked(checkpoint.pass, frame, checkpoint.frame);
        if (frame == checkpoint.frame) {
            player.outcome.checkpoints_held++;
            continue;
        }
        player.outcome.checkpoints_differed++;
        differ(pass, "the frame's CRC-32 is " + hex(frame) + ", the recorded one " + hex(checkpoint.frame));
        if (player.stopped) return;
    }
}

// Real time: the pass whose key was read at t ms waits until t ms have
// passed since pass 1 here too. The host's own check goes on meanwhile,
// so the window keeps showing frames and hears its keys and its close.
void waitForKeyTime(std::uint32_t pass) {
    if (player.next_key >= player.keys.size() || player.keys[player.next_key].pass != pass) return;
    const std::uint64_t due = player.start_us + player.keys[player.next_key].time_ms * 1000ULL;
    while (replayMicroseconds() < due && !player.stop_asked) {
        if (player.inner.keystroke_check != nullptr) player.inner.keystroke_check();
        replayRest();
    }
}

// The pass's keystrokes, as many as the type-ahead buffer takes; the rest
// at the pass's next checks, while getKey throws away what it finds.
void typeKeys(std::uint32_t pass) {
    while (player.next_key < player.keys.size() && player.keys[player.next_key].pass <= pass) {
        const word keystroke = player.keys[player.next_key].keystroke;
        if (!playKeystroke(static_cast<byte>(keystroke & 0xFF), static_cast<byte>(keystroke >> 8))) return;
        player.next_key++;
    }
}

// At the first check of a pass, before anything of it is typed.
void beginPass(std::uint32_t pass) {
    if (pass == 1) player.start_us = replayMicroseconds();
    if (player.how.at_pass != nullptr) player.how.at_pass(pass);
    if (player.stopped) return;
    if (player.next_key < player.keys.size() && player.keys[player.next_key].pass < pass) {
        differ(pass - 1, "the run read fewer keystrokes in it than the recorded one");
        if (player.stopped) return;
    }
    holdCheckpoints(pass);
    if (player.stopped) return;
    if (player.has_end && pass > player.end.pass) {
        differ(pass, "the recorded run had ended at pass " + std::to_string(player.end.pass), Emust_stop);
    } else if (!player.has_end && pass > player.last_pass) {
        say(player.label + " ends at pass " + std::to_string(player.last_pass) +
            " without the run's end; the replay ends there");
        stop();
    } else if (player.how.real_time) {
        waitForKeyTime(pass);
    }
}

const char* endedBy(typed_by_T by) {
    switch (by) {
    case Etyped_by_close: return "the window's close";
    case Etyped_by_signal: return "a signal";
    case Etyped_by_key: break;
    }
    return "a key";
}

void onKeystrokeCheck() {
    const bool new_pass = player.passes.check();
    const std::uint32_t pass = player.passes.pass();
    if (new_pass) player.empty_checks = 0;
    if (player.inner.keystroke_check != nullptr) player.inner.keystroke_check();
    if (new_pass) beginPass(pass);
    if (player.stop_asked && !player.stopped) {
        player.outcome.ended_early = true;
        say("the replay of " + player.label + " was ended at pass " + std::to_string(pass) + " by " +
            endedBy(player.stop_asked_by));
        stop();
    }
    if (!player.stopped) typeKeys(pass);
    if (keystrokesWaiting() != 0) return;
    // The main loop asks once a pass, and getKey once more after its last
    // read; a second check in a row that finds nothing, without a read
    // between, is a read waiting for a keystroke, which the recording would
    // hold if the recorded run had read one here.
    if (++player.empty_checks < 2 && !(player.stopped && new_pass)) return;
    if (!player.stopped) {
        differ(pass, "the run waits for a keystroke that the recording does not hold", Emust_stop);
    } else {
        // The Escape that ends the run went with the keys getKey threw away.
        playKeystroke(ESCAPE_CHARACTER, ESCAPE_SCAN_CODE);
    }
}

// The host types Escape for its window's close and for a signal as for the
// Escape key, and says which it was.
void onTyped(byte character, byte, typed_by_T by) {
    if (player.how.timedemo && character != ESCAPE_CHARACTER) return;
    if (!player.stop_asked) player.stop_asked_by = by;
    player.stop_asked = true;
}

void onKeystrokeRead(word keystroke) {
    player.empty_checks = 0;
    if (player.inner.keystroke_read != nullptr) player.inner.keystroke_read(keystroke);
}

void onModeSet(word mode) {
    if (mode != MODE_101 && player.passes.pass() > 0 && !player.loop_ended) {
        player.loop_ended = true;
        player.loop_end_us = replayMicroseconds();
    }
    if (player.inner.mode_set != nullptr) player.inner.mode_set(mode);
}

int32 hundredthsOfDay(const dos_time_T& time) {
    return ((time.hour * 60 + time.minute) * 60 + time.second) * 100 + time.hundredths;
}

// The recorded start, moved on by what the clock beneath says has passed.
dos_time_T playbackClock() {
    const dos_time_T now = player.inner_clock();
    if (!player.clock_read) {
        player.clock_read = true;
        player.first_reading = now;
    }
    const int32 passed = (hundredthsOfDay(now) - hundredthsOfDay(player.first_reading) + HUNDREDTHS_PER_DAY) %
                         HUNDREDTHS_PER_DAY;
    const dos_time_T start = {player.start_clock[0], player.start_clock[1], player.start_clock[2],
                              player.start_clock[3]};
    const int32 t = (hundredthsOfDay(start) + passed) % HUNDREDTHS_PER_DAY;
    return {static_cast<byte>(t / 360000), static_cast<byte>(t / 6000 % 60), static_cast<byte>(t / 100 % 60),
            static_cast<byte>(t % 100)};
}

save_outcome_T refuseSaving(const char*, const char*, const byte*, std::size_t) {
    save_outcome_T outcome;
    std::snprintf(outcome.reason, sizeof outcome.reason, "a replay saves nothing");
    return outcome;
}

void checkEnd(int status) {
    const std::uint32_t pass = player.passes.pass();
    if (player.has_end && pass != player.end.pass) {
        differ(pass, "the run ended here, the recorded one at pass " + std::to_string(player.end.pass));
    } else if (player.has_end && (status & 0xFF) != player.end.exit_status) {
        differ(pass, "the run ended with status " + std::to_string(status) + ", the recorded one with " +
                         std::to_string(player.end.exit_status));
    } else if (!player.has_end && pass < player.last_pass) {
        differ(pass,
               "the run ended here, before the recording's last pass " + std::to_string(player.last_pass));
    }
}

void printTimedemo() {
    const std::uint32_t frames = player.passes.pass();
    const std::uint64_t end_us = player.loop_ended ? player.loop_end_us : replayMicroseconds();
    const double seconds =
        frames == 0 || end_us <= player.start_us ? 0 : static_cast<double>(end_us - player.start_us) / 1e6;
    const double rate = seconds > 0 ? frames / seconds : 0;
    const std::uint32_t recorded_ms =
        player.has_end ? player.end.time_ms : (player.keys.empty() ? 0 : player.keys.back().time_ms);
    const double ratio = seconds > 0 ? recorded_ms / 1000.0 / seconds : 0;
    char text[256];
    std::snprintf(text, sizeof text,
                  player.program == "isoedit" ? "* TIMEDEMO frames : %u\n* TIMEDEMO time   : %.6f s\n"
                                                "o TIMEDEMO rate   : %5.2f\n"
                                              : "* TIMEDEMO frames : %u\n* TIMEDEMO time   : %.6f s\n"
                                                "o TIMEDEMO rate   : %f\n",
                  frames, seconds, rate);
    writeOutput(text);
    std::snprintf(text, sizeof text, "o TIMEDEMO ratio  : %.2f x real time\n", ratio);
    writeOutput(text);
    std::fflush(stdout);
}

void uninstall() {
    player.active = false;
    holdKeyboard(nullptr);
    setHostHooks(player.inner);
    setClockSource(player.inner_clock);
    setExitHandler(player.inner_exit);
    setFileSaver(nullptr);
}

void onExit(int status) {
    const exit_handler_T inner = player.inner_exit;
    if (player.active) {
        if (!player.stopped) checkEnd(status);
        if (player.how.timedemo) printTimedemo();
        const playback_outcome_T& outcome = player.outcome;
        if (!outcome.differed && !outcome.ended_early) {
            say("the replay of " + player.label + " held to its end (" +
                std::to_string(outcome.checkpoints_held) + " checkpoints)");
        }
        if (outcome.differed && !player.how.anyway) status = 1;
        uninstall();
    }
    if (inner != nullptr) inner(status);
    std::fflush(stdout);
    std::exit(status);
}

std::string describe(const file_print_T& print) {
    if (!print.present) return "none";
    return std::to_string(print.size) + " bytes, CRC-32 " + hex(print.crc);
}

std::string fileMismatch(const char* name, const file_print_T& recorded, const file_print_T& here) {
    if (recorded == here) return "";
    if (!recorded.present) return std::string("was recorded where ") + name + " could not be opened";
    if (!here.present) return std::string("was recorded with a ") + name + ", and here none can be opened";
    return std::string("was recorded with another ") + name + " (" + describe(recorded) + "; here " +
           describe(here) + ")";
}

}  // namespace

void startPlayback(const recording_T& recording, const playback_T& how, const std::string& label) {
    player = player_T{};
    player.how = how;
    player.label = label;
    player.program = recording.header.program;
    for (int i = 0; i < 4; i++) player.start_clock[i] = recording.header.start_clock[i];
    for (const record_T& record : recording.records) {
        if (record.kind == Erecord_key)
            player.keys.push_back({record.pass, record.time_ms, record.keystroke});
        if (record.kind == Erecord_checkpoint) player.checkpoints.push_back({record.pass, record.frame});
        if (record.kind == Erecord_end) {
            player.has_end = true;
            player.end = record;
        }
        player.last_pass = record.pass;
    }
    player.inner = hostHooks();
    player.inner_clock = clockSource();
    player.inner_exit = exitHandler();
    // The host's other hooks (its title, messages, ...) stay as they are.
    host_hooks_T hooks = player.inner;
    hooks.keystroke_check = onKeystrokeCheck;
    hooks.keystroke_read = onKeystrokeRead;
    hooks.mode_set = onModeSet;
    setHostHooks(hooks);
    setClockSource(playbackClock);
    setExitHandler(onExit);
    setFileSaver(refuseSaving);
    holdKeyboard(onTyped);
    player.active = true;
}

const playback_outcome_T& playbackOutcome() { return player.outcome; }

void stopPlayback() {
    if (player.active) uninstall();
}

std::string dataFilesMismatch(const recording_header_T& recorded, const file_print_T& graphic_data,
                              const file_print_T& map_file) {
    const std::string graphic = fileMismatch("_TAMO.DAT", recorded.graphic_data, graphic_data);
    if (!graphic.empty()) return graphic;
    return fileMismatch("MAP.DAT", recorded.map_file, map_file);
}
