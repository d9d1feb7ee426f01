// isotool replay-check FILE [DATA_DIR] [--anyway] [--keys] [--frame PASS OUT.png]...:
// plays a recording headless, the recorded program over the scripted PC on
// DATA_DIR's data files (the current folder's by default), and says what
// became of every checkpoint. --keys lists the keystrokes with their
// passes, --frame writes the screen of a pass (at its first keystroke
// check, as a checkpoint sees it) as a PNG.
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/png/io.h"

#include "graphics/graphic_data.h"
#include "host/headless/headless_host.h"
#include "host/replay/fingerprints.h"
#include "host/replay/player.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "world/map.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// What the command line asked for, filled by parseRequest. It must outlive the playback, since
// onPass reads frames through request_now while the recorded program runs.
struct check_request_T {
    std::string recording_path;
    std::string data_dir = ".";
    bool anyway = false;
    bool keys = false;
    std::multimap<std::uint32_t, std::string> frames;  // pass -> PNG file, any number of each
};

// Walks the arguments once. An option that takes values moves i past them, so neither value of
// --frame is taken for an option or a file, even one that begins with a dash. A lone "-" counts as
// a file name.
check_request_T parseRequest(const arguments_T& arguments) {
    check_request_T request;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < arguments.size(); i++) {
        const std::string& a = arguments[i];
        if (a == "--anyway") {
            request.anyway = true;
        } else if (a == "--keys") {
            request.keys = true;
        } else if (a == "--frame") {
            // Both values must exist: in "run.rec --frame 120" i is 1 and the size 3, so 1 + 2 >=
            // 3 refuses it before anything is read past the end.
            if (i + 2 >= arguments.size())
                failUsage("--frame takes a pass and a PNG file: --frame 120 shot.png");
            char* end = nullptr;
            const std::string& pass = arguments[++i];
            const unsigned long value = std::strtoul(pass.c_str(), &end, 10);
            // strtoul accepts a minus sign and returns the negated value as a large unsigned
            // number, so the sign is refused by itself. Text after the digits, as in "12a", leaves
            // end short of the terminator.
            if (pass.empty() || *end != '\0' || value == 0 || value > RECORDING_MAX_COUNT || pass[0] == '-')
                failUsage("--frame's pass must be a number from 1 on, not \"" + pass + "\"");
            request.frames.emplace(static_cast<std::uint32_t>(value), arguments[++i]);
        } else if (a.size() > 1 && a[0] == '-') {
            failUsage("replay-check has no option " + a);
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() || files.size() > 2)
        failUsage("replay-check takes a recording and, after it, a data folder");
    request.recording_path = files[0];
    if (files.size() == 2) request.data_dir = files[1];
    return request;
}

recording_T readRecordingFile(const std::string& path) {
    TInputFile file(path);
    std::vector<byte> bytes;
    // One byte beyond the limit is asked for, so that a file that is too long can be told from one
    // that just fits.
    file.readMore(bytes, RECORDING_MAX_BYTES + 1);
    recording_T recording;
    std::string problem;
    if (!readRecording(bytes.data(), bytes.size(), recording, problem)) failData(path + " " + problem);
    return recording;
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Low byte, then high byte, in hex, with the character itself where it is visible: 0x1E61 gives
// "61/1E 'a'" and 0x4800 gives "00/48". A space (0x20) is left unquoted.
std::string keystrokeText(word keystroke) {
    char text[32];
    const int character = keystroke & 0xFF;
    const int scan_code = keystroke >> 8;
    if (character > 0x20 && character < 0x7F) {
        std::snprintf(text, sizeof text, "%02X/%02X '%c'", character, scan_code, character);
    } else {
        std::snprintf(text, sizeof text, "%02X/%02X", character, scan_code);
    }
    return text;
}

void describe(const recording_T& recording, const std::string& path) {
    const recording_header_T& header = recording.header;
    std::uint32_t keys = 0;
    for (const record_T& record : recording.records) keys += record.kind == Erecord_key ? 1 : 0;
    // The last record stands for the run's length, in passes and in time; a recording without
    // records counts as 0 of both.
    const std::uint32_t passes = recording.records.empty() ? 0 : recording.records.back().pass;
    const std::uint32_t ms = recording.records.empty() ? 0 : recording.records.back().time_ms;
    std::printf("%s: %s %s, %u keystrokes in %u passes (%.2f s), a checkpoint every %u passes%s\n",
                path.c_str(), header.program.c_str(), header.version.c_str(), keys, passes, ms / 1000.0,
                header.checkpoint_interval, recording.ended() ? "" : "; the run's end is not in it");
    if (!header.map_file.present && header.program == "isoedit") {
        std::printf(
            "%s: recorded without MAP.DAT: isoedit made up its world from the start clock "
            "%02d:%02d:%02d.%02d\n",
            path.c_str(), header.start_clock[0], header.start_clock[1], header.start_clock[2],
            header.start_clock[3]);
    }
}

// The player's callbacks are plain functions; what they need lies here.
const check_request_T* request_now = nullptr;
// Screens caught by onPass, one for each pass asked for. Several PNG files for one pass share the
// one copy, and nothing is written until writeFrames runs.
std::map<std::uint32_t, std::vector<byte>> screens;

void onChecked(std::uint32_t pass, std::uint32_t frame, std::uint32_t recorded) {
    std::printf("pass %u: frame %s, %s\n", pass, hex(frame).c_str(),
                frame == recorded ? "held" : ("recorded " + hex(recorded) + ": DIFFERS").c_str());
}

void onPass(std::uint32_t pass) {
    if (request_now->frames.count(pass) != 0) screens[pass] = screenRgb();
}

void writeFrames(const check_request_T& request) {
    for (const auto& [pass, file] : request.frames) {
        const auto screen = screens.find(pass);
        // A run can stop before a pass it was expected to reach. That costs a warning only, and
        // the remaining frames are still written.
        if (screen == screens.end()) {
            warn("the run did not reach pass " + std::to_string(pass) + "; " + file + " not written");
            continue;
        }
        writeFileAtomically(file, rgbPng(MODE_101_WIDTH, MODE_101_HEIGHT, screen->second));
    }
}

}  // namespace

int replayCheckCommand(const arguments_T& arguments) {
    const check_request_T request = parseRequest(arguments);
    const recording_T recording = readRecordingFile(request.recording_path);
    const recording_header_T& header = recording.header;
    // Further down, whatever is not isoedit is started as isoview, so other program names have to
    // be stopped here.
    if (header.program != "isoview" && header.program != "isoedit")
        failData(request.recording_path + " is a recording of " + header.program +
                 ", which isotool cannot play");
    describe(recording, request.recording_path);
    const std::uint32_t last_pass = recording.records.empty() ? 0 : recording.records.back().pass;
    // The multimap is sorted by pass, so its last key is the highest one asked for, and testing
    // that one covers all of them. With no records last_pass is 0 and every --frame is refused,
    // since passes start at 1.
    if (!request.frames.empty() && request.frames.rbegin()->first > last_pass)
        refuseRequest("--frame " + std::to_string(request.frames.rbegin()->first) +
                      ": the run ends at pass " + std::to_string(last_pass));
    if (request.keys) {
        for (const record_T& record : recording.records) {
            if (record.kind == Erecord_key)
                std::printf("pass %u: keystroke %s at %.3f s\n", record.pass,
                            keystrokeText(record.keystroke).c_str(), record.time_ms / 1000.0);
        }
    }
    // Static because the globals GRAPHIC_DATA_FILE and MAP_FILE_NAME are given bare pointers into
    // these strings, which would dangle after the return if the strings were locals. They must not
    // be changed once the pointers are taken.
    static std::string graphic_data;
    static std::string map_file;
    graphic_data = request.data_dir + "/_TAMO.DAT";
    map_file = request.data_dir + "/MAP.DAT";
    const std::string mismatch =
        dataFilesMismatch(header, printOfFile(graphic_data.c_str()), printOfFile(map_file.c_str()));
    // An empty mismatch means that the data files fit the recording. Otherwise --anyway decides
    // between stopping here and going on with a warning.
    if (!mismatch.empty() && !request.anyway) {
        failData(request.recording_path + " " + mismatch + " in " + request.data_dir +
                 "; --anyway plays it all the same");
    }
    if (!mismatch.empty()) warn(request.recording_path + " " + mismatch + "; playing it all the same");

    script_T script;
    // The pass limit lies a little beyond the recorded end, so a recording of 120 passes may run
    // to 136. Near the top of the int range the 16 is left off, so that the sum cannot overflow.
    script.max_passes = static_cast<int>(last_pass < 0x7FFFFF00U ? last_pass + 16 : last_pass);
    scriptPowerOn(script);
    GRAPHIC_DATA_FILE = graphic_data.c_str();
    MAP_FILE_NAME = map_file.c_str();
    playback_T how;
    how.anyway = request.anyway;
    how.checked = onChecked;
    how.at_pass = onPass;
    // Has to be set before the run starts, because onPass dereferences it without a check.
    request_now = &request;
    startPlayback(recording, how, request.recording_path);
    const bool editor = header.program == "isoedit";
    const run_result_T run = scriptRun([editor] {
        if (editor) isoedit::programMain();
        else isoview::programMain();
    });
    stopPlayback();
    // Comes before the verdicts below, so the screens caught so far are written even when the run
    // hung or differed, which is when they help most.
    writeFrames(request);
    const playback_outcome_T& outcome = playbackOutcome();
    if (run.hung)
        failData(request.recording_path + ": the replay did not end (after pass " +
                 std::to_string(run.passes) + ")");
    // A difference is a result rather than a failure to play: it is printed with the first
    // differing pass, and the exit status tells scripts about it.
    if (outcome.differed) {
        std::printf("%s: differs at pass %u: %s\n", request.recording_path.c_str(), outcome.first_difference,
                    outcome.difference.c_str());
        return EXIT_DATA_PROBLEM;
    }
    std::printf("%s: every checkpoint held (%u), the run ended at pass %d with status %d\n",
                request.recording_path.c_str(), outcome.checkpoints_held, run.passes, run.exit_status);
    return EXIT_SOUND;
}
