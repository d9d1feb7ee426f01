/*
 * Gathers the run's replay options into one request and returns what startReplays answers to it.
 */
#include "host/web/web_replay.h"

#include "host/replay/replay_start.h"
#include "pc/pc.h"

#include <string>

bool webStartReplays(int argc, char** argv, const char* program, const char* graphic_data_file,
                     const char* map_file) {
    // A file option takes the next word whatever it is; as the last word it is ignored, like
    // unknown words. Given twice, the later file counts.
    replay_request_T request;
    for (int i = 1; i < argc; i++) {
        const std::string word = argv[i];
        const bool has_file = i + 1 < argc;
        if (word == "--record" && has_file) request.record = argv[++i];
        else if (word == "--replay" && has_file) request.replay = argv[++i];
        else if (word == "--timedemo" && has_file) request.timedemo = argv[++i];
        else if (word == "--replay-anyway") request.anyway = true;
    }
    return startReplays(request, {program, ISO_VERSION, graphic_data_file, map_file});
}
