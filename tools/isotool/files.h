#pragma once
// Whole-file reads and writes. A file is written under a temporary name in
// its own folder and renamed into place only when complete, so a failed
// command never leaves a partial output file behind.
#include "base/types.h"

#include <string>
#include <vector>

std::vector<byte> readWholeFile(const std::string& path);  // failData when unreadable
void writeFileAtomically(const std::string& path, const std::vector<byte>& bytes);
void writeTextAtomically(const std::string& path, const std::string& text);
void makeFolder(const std::string& path);  // an existing folder is fine
std::string joinPath(const std::string& folder, const std::string& name);
std::string baseName(const std::string& path);
