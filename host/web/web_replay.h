#pragma once
// Recordings on the web page: the page hands a run the window's options
// for them as the module's arguments (page/run.js), with the files in the
// module's own file system: --record /world/record.isorec, which the page
// offers as a download when the run ends, and --replay
// /world/replay.isorec, a recording dropped on the page.

// Starts what the arguments ask, after webHostInstall; false, with the
// reason on standard error, when the recording cannot be played or made
// (the program then ends with status 1 before anything opens).
bool webStartReplays(int argc, char** argv, const char* program, const char* graphic_data_file,
                     const char* map_file);
