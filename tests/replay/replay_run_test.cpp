// Runs recorded and played back in-process: the replay is the recorded run
// frame for frame, a difference stops it at its pass, the user's keys only
// end it, and a run that stopped short plays as far as it went.
#include "host/replay/recorder.h"
#include "host/replay/replay_clock.h"
#include "tests/replay/replay_runs.h"
#include "tests/support/engine_reset.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>

namespace {

// Each test gets its own folder holding a small graphic file and map, and names files in it by
// bare relative names such as run.isorec. The player, the recorder and the replay clock are state
// shared by the whole process, not members, which is why the fixture has to put them back itself.
class Replay : public testing::Test {
protected:
    void SetUp() override {
        data.write("_TAMO.DAT", fixtureGraphicData());
        data.write("MAP.DAT", fixtureMap().bytes);
    }
    // A failed ASSERT leaves a test wherever it stands, so the undoing is here and not at the
    // tests' ends. Without it a playback, an open recording or a made-up clock would reach into
    // the next test.
    void TearDown() override {
        stopPlayback();
        abandonRecording();
        setReplayClock(nullptr);
        resetEngine();
    }
    TDataFolder data;
};

// Counts the records of one kind. Keys, checkpoints and the end share one list, so its size alone
// says nothing about how many checkpoints a run has.
std::uint32_t countOf(const recording_T& recording, record_kind_T kind) {
    std::uint32_t count = 0;
    for (const record_T& record : recording.records) count += record.kind == kind ? 1 : 0;
    return count;
}

script_T withKeys(std::vector<script_key_T> keys) {
    script_T script;
    script.keys = std::move(keys);
    return script;
}

// Another time of day than the recording's 12:00:00.00.
script_T laterInTheDay() {
    script_T script;
    // 17:45:12.34 counted in hundredths of a second: 17 * 60 + 45 is 1065 minutes, 63912 seconds
    // with the 12, and 6391234 hundredths in the end.
    script.start_hundredths = ((17 * 60 + 45) * 60 + 12) * 100 + 34;
    return script;
}

// One run to record and replay. With map_file false MAP.DAT is taken away first, so that isoedit
// has to make up its world from the start clock.
struct run_case_T {
    const char* name;
    const program_choice_T* program;
    bool map_file;
    std::vector<script_key_T> keys;
};

// Records with a checkpoint at every pass and replays with another start clock and no keys in the
// script. The passes, the printed report and the checkpoints can then agree only if keys, clock
// and times come from the recording.
TEST_F(Replay, PlaysEveryRecordedRunBackFrameForFrame) {
    // The number in each key is the pass it is typed at. Some share a pass, such as the three
    // arrows at pass 7, so that more than one key is waiting at once; Escape comes last and ends
    // the run.
    const run_case_T cases[] = {
        {"isoview walking, keys typed ahead",
         &ISOVIEW,
         true,
         {keyArrowRight(2), keyArrowRight(2), keyArrowDown(2), keyArrowDown(3), keyChar(5, 'a'),
          keyArrowUp(7), keyArrowUp(7), keyArrowUp(7), keyArrowLeft(9), keyEscape(12)}},
        {"isoedit editing a map",
         &ISOEDIT,
         true,
         {keyChar(2, '+'), keyChar(3, '1'), keyChar(4, '/'), keyArrowRight(5), keyChar(6, '6'),
          keyChar(7, '*'), keyChar(8, '+'), keyChar(8, '-'), keyChar(9, '-'), keyEscape(11)}},
        {"isoedit on a world it made up",
         &ISOEDIT,
         false,
         {keyArrowDown(2), keyChar(3, '+'), keyChar(4, '+'), keyArrowLeft(5), keyChar(6, '3'),
          keyChar(7, '/'), keyEscape(9)}},
    };
    for (const run_case_T& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to happen before recordRun, whose header takes the fingerprint of MAP.DAT as it
        // finds it. The file stays away for the replay too, so both runs start from the same
        // folder.
        if (!c.map_file) std::filesystem::remove("MAP.DAT");
        const run_result_T recorded = recordRun(*c.program, withKeys(c.keys), "run.isorec", 1);
        ASSERT_EQ(recorded.exit_status, 0) << recorded.output;
        const recording_T recording = readFile("run.isorec");
        EXPECT_TRUE(recording.ended());
        // The recording grows under the name with .partial and has its final name only once the
        // run has ended; nothing may be left under the first name.
        EXPECT_FALSE(std::filesystem::exists("run.isorec.partial"));
        EXPECT_NE(recorded.errors.find("recorded run.isorec ("), std::string::npos) << recorded.errors;
        // With an interval of 1 each pass gives exactly one checkpoint. A pass that reads a key
        // must not add a second one, or the count would exceed the passes.
        EXPECT_EQ(countOf(recording, Erecord_checkpoint), static_cast<std::uint32_t>(recorded.passes));

        playback_T how;
        const run_result_T replayed = replayRun(*c.program, laterInTheDay(), "run.isorec", how);
        EXPECT_EQ(replayed.exit_status, 0);
        EXPECT_EQ(replayed.passes, recorded.passes);
        // The report holds a rate worked out from time, so equal text means that the replay also
        // gave the program the recorded times, not those of this machine.
        EXPECT_EQ(replayed.output, recorded.output) << "the report, rate and all";
        const playback_outcome_T& outcome = playbackOutcome();
        EXPECT_FALSE(outcome.differed) << outcome.difference;
        EXPECT_EQ(outcome.checkpoints_held, countOf(recording, Erecord_checkpoint));
        EXPECT_NE(replayed.errors.find("held to its end"), std::string::npos) << replayed.errors;
        // Gives back the map that a case without one removed, so that a case added after it starts
        // with the fixture's files again.
        data.write("MAP.DAT", fixtureMap().bytes);
        resetEngine();
    }
}

// The recording of an isoview walk with one checkpoint changed, or its end
// moved: the replay says where it differs and ends there with status 1,
// after the program's report; with anyway it goes on.
TEST_F(Replay, ADifferenceStopsTheReplayAtItsPassUnlessAnyway) {
    // Escape at pass 9 makes the recorded run 9 passes long, the number that the second change and
    // the runs with anyway rely on.
    const std::vector<script_key_T> keys = {keyArrowRight(2), keyArrowDown(4), keyArrowLeft(6), keyEscape(9)};
    ASSERT_EQ(recordRun(ISOVIEW, withKeys(keys), "walk.isorec", 1).exit_status, 0);
    struct change_T {
        const char* name;
        void (*change)(recording_T&);
        // The pass of the first difference, and also the number of passes played when the replay
        // stops there.
        int stops_at;
        const char* says;
    };
    // The first change spoils one frame in the middle of the run. The second moves only the end
    // record, from pass 9 to 12: the Escape is still read at pass 9, so the program ends three
    // passes before the recording says it should.
    const change_T changes[] = {
        {"a checkpoint",
         [](recording_T& r) {
             // Flipping the lowest bit is enough to make the CRC-32 of pass 5 wrong. Pass 5 is
             // sure to have a checkpoint because the run was recorded with an interval of 1.
             for (record_T& record : r.records)
                 if (record.kind == Erecord_checkpoint && record.pass == 5) record.frame ^= 1;
         },
         5, "at pass 5: the frame's CRC-32 is "},
        {"the end", [](recording_T& r) { r.records.back().pass += 3; }, 9,
         "at pass 9: the run ended here, the recorded one at pass 12"},
    };
    for (const change_T& change : changes) {
        SCOPED_TRACE(change.name);
        // Read again for each change, so that the second one starts from the recording as it was
        // made and not from one already spoiled at pass 5.
        recording_T recording = readFile("walk.isorec");
        change.change(recording);
        writeBytes("changed.isorec", encode(recording));
        for (bool anyway : {false, true}) {
            playback_T how;
            how.anyway = anyway;
            const run_result_T replayed = replayRun(ISOVIEW, script_T{}, "changed.isorec", how);
            EXPECT_NE(replayed.errors.find(std::string("differs from the recording ") + change.says),
                      std::string::npos)
                << replayed.errors;
            // Holds for both values of anyway: a stopped replay leaves through the program's own
            // ending, which prints the report, and is not cut off in the middle.
            EXPECT_NE(replayed.output.find("o Average Flipping : "), std::string::npos);
            EXPECT_EQ(playbackOutcome().first_difference, static_cast<std::uint32_t>(change.stops_at));
            if (anyway) {
                EXPECT_EQ(replayed.exit_status, 0);
                // Going on, the replay reaches the recorded Escape at pass 9 whatever differed
                // before, and its status is 0 although the difference was reported.
                EXPECT_EQ(replayed.passes, 9);
                EXPECT_NE(replayed.errors.find("it goes on"), std::string::npos);
            } else {
                EXPECT_EQ(replayed.exit_status, 1);
                EXPECT_EQ(replayed.passes, change.stops_at);
            }
        }
    }
}

// In a plain replay the user's x at pass 4 ends the run there. In a timedemo the same key is
// passed over and the run goes on to its recorded 12 passes, while Escape at pass 6 ends either
// kind. Ending early is no difference and leaves the status at 0.
TEST_F(Replay, TheUsersKeysEndAReplayAndOnlyEscapeEndsATimedemo) {
    const std::vector<script_key_T> keys = {keyArrowRight(2), keyArrowDown(5), keyArrowLeft(8),
                                            keyEscape(12)};
    ASSERT_EQ(recordRun(ISOVIEW, withKeys(keys), "walk.isorec", 4).exit_status, 0);
    struct typed_T {
        bool timedemo;
        script_key_T key;
        int ends_at;
        bool early;
    };
    const typed_T cases[] = {
        {false, keyChar(4, 'x'), 4, true},
        {false, keyEscape(6), 6, true},
        {true, keyChar(4, 'x'), 12, false},
        {true, keyEscape(6), 6, true},
    };
    for (const typed_T& c : cases) {
        playback_T how;
        how.timedemo = c.timedemo;
        const run_result_T replayed = replayRun(ISOVIEW, withKeys({c.key}), "walk.isorec", how);
        SCOPED_TRACE(replayed.errors);
        EXPECT_EQ(replayed.exit_status, 0);
        EXPECT_EQ(replayed.passes, c.ends_at);
        EXPECT_EQ(playbackOutcome().ended_early, c.early);
        EXPECT_FALSE(playbackOutcome().differed);
    }
}

// What a host types to end the run (its window's close, a signal) ends a
// replay as a key does, and the word of it says which it was.
TEST_F(Replay, AnEarlyEndSaysWhatEndedIt) {
    ASSERT_EQ(
        recordRun(ISOVIEW, withKeys({keyArrowRight(2), keyArrowDown(5), keyEscape(9)}), "walk.isorec", 4)
            .exit_status,
        0);
    struct end_T {
        typed_by_T by;
        const char* says;
    };
    const end_T ends[] = {
        {Etyped_by_key, "by a key"},
        {Etyped_by_close, "by the window's close"},
        {Etyped_by_signal, "by a signal"},
    };
    for (const end_T& end : ends) {
        static typed_by_T typed_by;
        // Assigned on each round because the initializer of a static runs only once. The lambda
        // below captures nothing and reads the static at pass 4, when it holds this round's value.
        typed_by = end.by;
        script_T script;
        script.on_pass = [](int pass) {
            // The same Escape keystroke, character 27 with scan code 1, is pushed in all three
            // cases. Only the last argument differs, so the words of the message can come from
            // nothing else.
            if (pass == 4) pushKeystroke(27, 0x01, typed_by);
        };
        const run_result_T replayed = replayRun(ISOVIEW, script, "walk.isorec", playback_T{});
        EXPECT_NE(replayed.errors.find("the replay of walk.isorec was ended at pass 4 " +
                                       std::string(end.says) + "\n"),
                  std::string::npos)
            << replayed.errors;
        EXPECT_EQ(replayed.exit_status, 0);
        EXPECT_EQ(replayed.passes, 4);
        EXPECT_TRUE(playbackOutcome().ended_early);
    }
}

// Cuts a recording off at pass 6 and plays what is left. The program itself runs on to its Escape
// at pass 9, but neither that key nor the one at pass 8 gets into the file.
TEST_F(Replay, ARunThatNeverEndedPlaysAsFarAsItWasRecorded) {
    script_T script =
        withKeys({keyArrowRight(2), keyArrowDown(3), keyArrowRight(5), keyArrowUp(8), keyEscape(9)});
    script.on_pass = [](int pass) {
        if (pass == 6) abandonRecording();  // as if the program crashed here
    };
    recordRun(ISOVIEW, script, "cut.isorec", 2);
    // Without an end record the file keeps its .partial name, so an unfinished run can't be taken
    // for a whole one.
    EXPECT_FALSE(std::filesystem::exists("cut.isorec"));
    const recording_T recording = readFile("cut.isorec.partial");
    EXPECT_FALSE(recording.ended());
    // The keys of passes 2, 3 and 5, read before the recording stopped at pass 6.
    EXPECT_EQ(countOf(recording, Erecord_key), 3U);

    const run_result_T replayed = replayRun(ISOVIEW, script_T{}, "cut.isorec.partial", playback_T{});
    EXPECT_NE(replayed.errors.find("cut.isorec.partial ends at pass 6 without the run's end"),
              std::string::npos)
        << replayed.errors;
    EXPECT_EQ(replayed.exit_status, 0);
    // One more than the last recorded pass: the replay plays pass 6 and is ended in the one after
    // it. Running out of records is reported but is no difference, hence status 0.
    EXPECT_EQ(replayed.passes, 7);
    EXPECT_FALSE(playbackOutcome().differed);
    // Passes 1, 3 and 5 by the interval, and 3, 4 and 6 after keys.
    EXPECT_EQ(playbackOutcome().checkpoints_held, 5U);
}

// The recorded run does save with F2, so MAP.DAT is put back and MAP.BAK removed before the
// replay. The folder is compared from that point on.
TEST_F(Replay, AReplayOfASaveWritesNothing) {
    const std::vector<byte> map_before = data.read("MAP.DAT");
    const run_result_T recorded =
        recordRun(ISOEDIT, withKeys({keyChar(2, '+'), keyPress(3, "F2"), keyEscape(5)}), "save.isorec", 1);
    ASSERT_NE(recorded.errors.find("isoedit: saved MAP.DAT"), std::string::npos);
    // The recording's edits apply to the map as it was before the save. Replayed on the saved map
    // they would start from another world and the frames would differ.
    data.write("MAP.DAT", map_before);
    std::filesystem::remove("MAP.BAK");
    // Taken after the clean-up and before the replay. A changed map, a new backup or any other
    // file left by the replay would then show in the comparison at the end.
    const auto files_before = data.snapshot();

    // The window asks before Escape loses unsaved work; a replay's edits are
    // the recording's, which it loses nothing by ending.
    bool unsaved_seen = false;
    script_T watching;
    // Looks at every pass and keeps a mark once seen, since a mark that came and went would be
    // missed by a single look after the run.
    watching.on_pass = [&](int) { unsaved_seen = unsaved_seen || unsavedWorkMarked(); };
    const run_result_T replayed = replayRun(ISOEDIT, watching, "save.isorec", playback_T{});
    // Shows that isoedit did set a title during the replay, so that a mark never seen isn't
    // explained by a title never given.
    EXPECT_NE(programTitle(), std::string()) << "isoedit gave its title";
    EXPECT_FALSE(unsaved_seen);
    EXPECT_NE(replayed.errors.find("isoedit: MAP.DAT not saved: a replay saves nothing"), std::string::npos)
        << replayed.errors;
    EXPECT_FALSE(playbackOutcome().differed) << playbackOutcome().difference;
    EXPECT_EQ(data.snapshot(), files_before);
}

// The made-up time in microseconds, shared by the script's on_pass and the clock functions. It
// stands outside the test so that lambdas without captures can use it.
std::uint64_t fake_us = 0;

// Playing in real time makes each pass that reads a key wait for the key's
// recorded time; recording the replay again keeps the passes, the frames
// and the start clock (the made-up world's seed), and, in real time, times
// no earlier than the recorded ones.
TEST_F(Replay, RecordingAReplayKeepsTheRunAndInRealTimeItsTimes) {
    std::filesystem::remove("MAP.DAT");
    script_T script = withKeys({keyArrowRight(2), keyChar(10, '+'), keyArrowDown(30), keyEscape(31)});
    script.on_pass = [](int pass) { fake_us = static_cast<std::uint64_t>(pass) * 10000; };  // 10 ms a pass
    setReplayClock([] { return fake_us; });
    ASSERT_EQ(recordRun(ISOEDIT, script, "first.isorec", 8).exit_status, 0);
    const recording_T first = readFile("first.isorec");

    // The clock has to move when it is looked at: a replay in real time waits until a key's
    // recorded time has come, and with a clock that moves only from pass to pass it would wait for
    // ever.
    setReplayClock([] { return fake_us += 1000; });  // 1 ms at every look
    for (bool real_time : {true, false}) {
        SCOPED_TRACE(real_time ? "real time" : "as fast as it goes");
        enginePowerOn(laterInTheDay());
        playback_T how;
        how.real_time = real_time;
        // Neither recordRun nor replayRun does both, so the steps are spelled out in their order:
        // power on, start the playback, start the recording, then run the program.
        startPlayback(first, how, "first.isorec");
        std::string reason;
        ASSERT_TRUE(startRecording("again.isorec", headerHere(ISOEDIT, 8), reason)) << reason;
        const run_result_T run = scriptRun(ISOEDIT.main);
        ASSERT_EQ(run.exit_status, 0) << run.errors;
        const recording_T again = readFile("again.isorec");
        // The engine was powered on at 17:45:12.34, so equal clocks mean that the new recording
        // took the replayed run's start and not the script's.
        EXPECT_EQ(std::memcmp(again.header.start_clock, first.header.start_clock, 4), 0);
        // An ASSERT, because the loop below uses one index for both lists.
        ASSERT_EQ(again.records.size(), first.records.size());
        for (std::size_t i = 0; i < first.records.size(); i++) {
            const record_T& a = again.records[i];
            const record_T& f = first.records[i];
            EXPECT_EQ(a.kind, f.kind) << i;
            EXPECT_EQ(a.pass, f.pass) << i;
            if (a.kind == Erecord_checkpoint) {
                EXPECT_EQ(a.frame, f.frame) << i;
            }
            if (a.kind != Erecord_key) continue;
            EXPECT_EQ(a.keystroke, f.keystroke) << i;
            if (real_time) {
                // Not equality: the clock goes on in steps of 1 ms a look, so a wait ends at the
                // recorded time or somewhat after it.
                EXPECT_GE(a.time_ms, f.time_ms) << i;
            }
        }
        if (!real_time) {
            // Without the waits the end comes much sooner. Half is a loose bound, since the clock
            // still gains 1 ms at every look.
            EXPECT_LT(again.records.back().time_ms, first.records.back().time_ms / 2);
        }
        resetEngine();
    }
}

TEST_F(Replay, ATimedemoReportsItsFramesTimeRateAndRatioInTheProgramsForm) {
    for (const program_choice_T* program : {&ISOVIEW, &ISOEDIT}) {
        SCOPED_TRACE(program->name);
        const std::vector<script_key_T> keys = {keyArrowRight(2), keyArrowDown(20), keyEscape(40)};
        ASSERT_EQ(recordRun(*program, withKeys(keys), "demo.isorec", 16).exit_status, 0);
        playback_T how;
        how.timedemo = true;
        const run_result_T demo = replayRun(*program, script_T{}, "demo.isorec", how);
        EXPECT_EQ(demo.exit_status, 0);
        // Each program prints rates in its own form: isoview with six decimals and no padding,
        // isoedit with two decimals and spaces in front.
        const std::string rate = program == &ISOVIEW ? "[0-9]+\\.[0-9]{6}" : " *[0-9]+\\.[0-9]{2}";
        // The four timedemo lines must follow the usual report line directly and in this order.
        // The 40 frames are the passes up to the recorded Escape.
        const std::regex lines(
            "o Average Flipping : [^\n]*\n"
            "\\* TIMEDEMO frames : 40\n"
            "\\* TIMEDEMO time   : [0-9]+\\.[0-9]{6} s\n"
            "o TIMEDEMO rate   : " +
            rate +
            "\n"
            "o TIMEDEMO ratio  : [0-9]+\\.[0-9]{2} x real time\n$");
        EXPECT_TRUE(std::regex_search(demo.output, lines)) << demo.output;
        resetEngine();
    }
}

}  // namespace

namespace {

// A keystroke of character 0 and scan code 0 leaves getKey waiting for
// one more, which a recorded run would hold in the same pass; a recording
// without one must not leave the replay waiting for ever.
TEST_F(Replay, ARecordingThatLeavesTheEngineWaitingStopsIt) {
    recording_T recording;
    recording.header = headerHere(ISOVIEW, 64);
    // The high byte of a keystroke is the scan code and the low one the character, so 0x011B is
    // Escape. The zero key is read at pass 2 and getKey wants a second one at once, but the next
    // is due only at pass 9. There is no end record either.
    recording.records = {{Erecord_key, 2, 0, 0x0000, 0, 0}, {Erecord_key, 9, 10, 0x011B, 0, 0}};
    writeBytes("hostile.isorec", encode(recording));
    for (bool anyway : {false, true}) {
        playback_T how;
        how.anyway = anyway;
        const run_result_T replayed = replayRun(ISOVIEW, script_T{}, "hostile.isorec", how);
        EXPECT_FALSE(replayed.hung);
        EXPECT_NE(
            replayed.errors.find("at pass 2: the run waits for a keystroke that the recording does not hold"),
            std::string::npos)
            << replayed.errors;
        // The same with and without anyway: a run that can't get its keystroke has nothing to go
        // on with, so anyway changes only the exit status.
        EXPECT_EQ(replayed.passes, 3);
        EXPECT_EQ(replayed.exit_status, anyway ? 0 : 1);
    }
}

}  // namespace
