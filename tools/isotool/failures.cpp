/*
 * Turns a message into a thrown tool_failure_T that carries an exit code, while warn prints to
 * stderr and lets the command go on.
 */
#include "tools/isotool/tool.h"

#include <cstdio>

void failData(const std::string& message) { throw tool_failure_T{EXIT_DATA_PROBLEM, message}; }

void failUsage(const std::string& message) { throw tool_failure_T{EXIT_BAD_USAGE, message, true}; }

void refuseRequest(const std::string& message) { throw tool_failure_T{EXIT_BAD_USAGE, message, false}; }

void warn(const std::string& message) { std::fprintf(stderr, "isotool: warning: %s\n", message.c_str()); }
