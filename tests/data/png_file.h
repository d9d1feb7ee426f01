#pragma once
// Writes 8-bit RGB pictures as PNG files.
#include "base/types.h"

#include <string>
#include <vector>

bool writePng(const std::string& path, const std::vector<byte>& rgb, int width, int height);
