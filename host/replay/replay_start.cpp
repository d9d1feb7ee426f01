/*
 * Turns the command line's recording options into a running playback, a running recording, or both
 * at once. startReplays first turns down options that do not go together, then takes the prints of
 * the two data files; startPlaying checks a recording against them before playback begins, and the
 * same prints go into the header of a new recording. A failure goes through refuse, whose line
 * names the program, and ends in false.
 */
#include "host/replay/replay_start.h"

#include "base/utf8_path.h"
#include "host/replay/fingerprints.h"
#include "host/replay/player.h"
#include "host/replay/recorder.h"
#include "pc/pc.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Returns false so that a caller can report and give up in one statement.
bool refuse(const replay_program_T& program, const std::string& text) {
    writeErrorOutput((std::string(program.name) + ": " + text + "\n").c_str());
    return false;
}

// The whole file; false with `problem` when it cannot be read.
bool readWhole(const std::string& path, std::vector<byte>& bytes, std::string& problem) {
    std::FILE* file = dosOpenForReading(path.c_str());
    if (file == nullptr) {
        // A null file does not say why, so the path is looked at again just to word the message;
        // this form of status reports through the error_code and does not throw.
        std::error_code failed;
        const std::filesystem::file_status status = std::filesystem::status(utf8Path(path), failed);
        if (status.type() == std::filesystem::file_type::not_found) {
            problem = "cannot be opened: there is no such file";
        } else if (status.type() == std::filesystem::file_type::directory) {
            problem = "cannot be opened: it is a folder";
        } else if (!failed && status.type() != std::filesystem::file_type::regular) {
            problem = "cannot be opened: it is no file (a pipe or a device)";
        } else {
            problem = "cannot be opened";
        }
        return false;
    }
    byte chunk[65536];
    std::size_t got = 0;
    // The size is tested after each read, so bytes may end up to one chunk longer than
    // RECORDING_MAX_BYTES before the loop stops, and readRecording is handed that length.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && bytes.size() <= RECORDING_MAX_BYTES)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // Asked before fclose, after which the stream can no longer be looked at.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) problem = "cannot be read";
    return !failed;
}

bool startPlaying(const replay_request_T& request, const replay_program_T& program,
                  const file_print_T& graphic, const file_print_T& map) {
    const bool timedemo = !request.timedemo.empty();
    const std::string& path = timedemo ? request.timedemo : request.replay;
    std::vector<byte> bytes;
    std::string problem;
    recording_T recording;
    // readRecording runs only when the file was read, so problem holds the words of whichever step
    // failed.
    if (!readWhole(path, bytes, problem) || !readRecording(bytes.data(), bytes.size(), recording, problem))
        return refuse(program, path + " " + problem);
    if (recording.header.program != program.name) {
        return refuse(program, path + " is a recording of " + recording.header.program + "; play it with " +
                                   recording.header.program);
    }
    const std::string mismatch = dataFilesMismatch(recording.header, graphic, map);
    if (!mismatch.empty()) {
        if (!request.anyway)
            return refuse(program, path + " " + mismatch + "; --replay-anyway plays it all the same");
        // The result is dropped: here the line is only a warning and playback goes on.
        refuse(program, path + " " + mismatch + "; playing it all the same");
    }
    playback_T how;
    how.real_time = !timedemo;
    how.timedemo = timedemo;
    how.anyway = request.anyway;
    startPlayback(recording, how, path);
    return true;
}

}  // namespace

bool startReplays(const replay_request_T& request, const replay_program_T& program) {
    if (!request.replay.empty() && !request.timedemo.empty())
        return refuse(program, "--replay and --timedemo play one recording each; give one of them");
    if (request.anyway && request.replay.empty() && request.timedemo.empty())
        return refuse(program, "--replay-anyway goes with --replay or --timedemo");
    const bool playing = !request.replay.empty() || !request.timedemo.empty();
    // The data files are read through only for a recording's prints: a run
    // without one reads them once, as the engine loads them, so a damaged
    // file of gigabytes holds up no start.
    if (!playing && request.record.empty()) return true;
    const file_print_T graphic = printOfFile(program.graphic_data_file);
    const file_print_T map = printOfFile(program.map_file);
    if (playing && !startPlaying(request, program, graphic, map)) return false;
    if (request.record.empty()) return true;
    recording_header_T header;
    header.program = program.name;
    header.version = program.version;
    header.graphic_data = graphic;
    header.map_file = map;
    std::string reason;
    // Playback may be running by now, so a recording that cannot start takes it down again before
    // the false return.
    if (!startRecording(request.record, header, reason)) {
        stopPlayback();
        return refuse(program, "cannot record: " + reason);
    }
    return true;
}
