#pragma once
// Runs the isotool binary and collects what it said and its exit status.
#include <string>
#include <vector>

struct tool_result_T {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

tool_result_T runTool(const std::vector<std::string>& arguments);
// Files of a folder whose name the tool would use for a half-written file.
std::vector<std::string> temporaryFilesIn(const std::string& folder);
