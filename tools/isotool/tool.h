#pragma once
// What every isotool command shares: its exit statuses, its arguments and
// the way a command gives up (the commands are commands/commands.h).
#include "tools/isotool/printable_text.h"

#include <cstdio>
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

[[noreturn]] inline void failData(const std::string& message) {
    throw tool_failure_T{EXIT_DATA_PROBLEM, message};
}
[[noreturn]] inline void failUsage(const std::string& message) {
    throw tool_failure_T{EXIT_BAD_USAGE, message, true};
}
// A command line that is well formed but asks for what cannot be done:
// status 2, the reason alone.
[[noreturn]] inline void refuseRequest(const std::string& message) {
    throw tool_failure_T{EXIT_BAD_USAGE, message, false};
}
// A problem that does not stop the command, on standard error.
inline void warn(const std::string& message) {
    std::fprintf(stderr, "isotool: warning: %s\n", printableText(message).c_str());
}

// What a command wrote, on standard output as one line: "wrote A, B, C".
inline void reportWritten(const std::vector<std::string>& paths) {
    std::string line = "wrote ";
    for (std::size_t i = 0; i < paths.size(); i++) line += (i == 0 ? "" : ", ") + paths[i];
    std::printf("%s\n", printableText(line).c_str());
}

using arguments_T = std::vector<std::string>;
