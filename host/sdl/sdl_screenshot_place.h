#pragma once
// Where a screenshot's file is made and named, with each system's own calls
// (sdl_screenshot_place.cpp for POSIX, sdl_screenshot_place_windows.cpp):
// a hidden temporary file beside the final name, which takes that name only
// when whole and on the disk, and never replaces a file.
#include <cstdio>
#include <string>

// Between a folder and a name in the paths this system shows its users:
// '/', or Windows' '\\' (the pictures folder comes from the shell with
// backslashes, and a path said to the user keeps to them).
extern const char FOLDER_SEPARATOR;

// A new temporary file in `folder` for the shot `name`, open for writing;
// its path in `path`. nullptr with the reason in `error`.
std::FILE* createTemporary(const std::string& folder, const std::string& name, std::string& path,
                           std::string& error);
// Flushes the file to the disk (when `written`) and closes it; false with
// the reason when writing or this failed. The file is closed either way.
bool finishTemporary(std::FILE* file, bool written, std::string& error);
// Gives `temporary` the name `path` unless a file has it already (then
// `taken`); false with the reason otherwise.
bool nameWithoutReplacing(const std::string& temporary, const std::string& path, bool& taken,
                          std::string& error);
void removeFile(const std::string& path);
