#pragma once
// Runs the isotool binary and collects what it said and its exit status;
// reads what it wrote.
#include "base/types.h"
#include "tools/isotool/png/io.h"

#include <map>
#include <string>
#include <vector>

struct tool_result_T {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

tool_result_T runTool(const std::vector<std::string>& arguments);
// The same with no file allowed to grow past `largest_file` bytes, as on a
// disk that is full: a write beyond fails.
tool_result_T runToolWithFileLimit(const std::vector<std::string>& arguments, long largest_file);
// Files of a folder whose name the tool would use for a half-written file.
std::vector<std::string> temporaryFilesIn(const std::string& folder);
// Every file under a folder (by path within it) with its bytes, folders as
// "name/" with nothing: to show that a command changed nothing.
std::map<std::string, std::string> folderSnapshot(const std::string& folder);
// A file's bytes and a PNG file's pixels, as a test reads them.
std::vector<byte> fileBytes(const std::string& path);
png_picture_T pngFile(const std::string& path);
