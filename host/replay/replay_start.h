#pragma once
// What a program's command line asks of recordings, started in one call
// once the host has installed its hooks: --record FILE, and --replay FILE
// or --timedemo FILE, with --replay-anyway.
#include <string>

struct replay_request_T {
    std::string record;    // record the run into this file
    std::string replay;    // play this recording in real time
    std::string timedemo;  // play this recording as fast as the engine can
    bool anyway = false;   // play it even on other data files
};

struct replay_program_T {
    const char* name;               // "isoview"
    const char* version;            // the program's version
    const char* graphic_data_file;  // GRAPHIC_DATA_FILE as the program will open it
    const char* map_file;           // MAP_FILE_NAME
};

// Starts what `request` asks. When it cannot be done (an unreadable or
// damaged recording, another program's, other data files without
// --replay-anyway, a file that cannot be recorded to) it says why on
// standard error and returns false: the program then ends with status 1
// before anything opens.
bool startReplays(const replay_request_T& request, const replay_program_T& program);
