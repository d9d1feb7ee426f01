#pragma once
// What every isotool command shares: its exit statuses, the way a command
// gives up, and the commands themselves (one file each).
#include <string>
#include <vector>

constexpr int EXIT_SOUND = 0;         // done; every file sound
constexpr int EXIT_DATA_PROBLEM = 1;  // a file is missing, unreadable or not sound
constexpr int EXIT_BAD_USAGE = 2;     // the command line itself is wrong

// Thrown by a command that cannot go on; main prints the message and ends
// with the status. Nothing a command half-wrote survives it (see files.h).
struct tool_failure_T {
    int status;
    std::string message;
    bool show_usage = false;  // a command line that is wrong in form, not in what it asks
};

[[noreturn]] void failData(const std::string& message);
[[noreturn]] void failUsage(const std::string& message);
// A command line that is well formed but asks for what cannot be done:
// status 2, the reason alone.
[[noreturn]] void refuseRequest(const std::string& message);
// A problem that does not stop the command, on standard error.
void warn(const std::string& message);

using arguments_T = std::vector<std::string>;

// Each returns the exit status; the arguments follow the command's name.
int exportCommand(const arguments_T& arguments);
int importCommand(const arguments_T& arguments);
int renderCommand(const arguments_T& arguments);
int checkCommand(const arguments_T& arguments);
int overviewCommand(const arguments_T& arguments);
int buildCommand(const arguments_T& arguments);
int mapExportCommand(const arguments_T& arguments);
int replayCheckCommand(const arguments_T& arguments);
int worldLinkCommand(const arguments_T& arguments);
int worldUnlinkCommand(const arguments_T& arguments);

// "tile image 3", "person image 17": the loader's own names for the records.
std::string recordName(int record);
// "tile-03.png", "person-17.png": the file each record is exported to.
std::string recordFileName(int record);
