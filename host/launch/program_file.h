#pragma once
// Where the running program's own file is, and where a shipped world lies
// beside it, each system's way (program_file.cpp for Linux,
// program_file_windows.cpp).
#include <string>
#include <vector>

// The program file's full path (UTF-8); "" when it cannot be told.
std::string programFile();
// The folders, relative to the program file's folder, where a shipped
// world may lie, the first that holds both data files winning.
const std::vector<const char*>& shippedWorldPlaces();
