#pragma once
// The recording's file while the run goes on: the few file calls the
// recorder makes besides the PC's atomic save, in one place of their own.
#include "base/types.h"

#include <cstddef>
#include <string>

// Opens `path` for writing, empty, never through a link; -1 with `reason`.
int openLiveFile(const std::string& path, std::string& reason);
// Writes `length` bytes at offset `at`; false with `reason`.
bool writeLiveFile(int file, const byte* bytes, std::size_t length, std::size_t at, std::string& reason);
void closeLiveFile(int file);
void removeLiveFile(const std::string& path);
// "" when `path` is a regular file or nothing; else what it is instead.
std::string whyNotAFile(const std::string& path);
