#pragma once
// What the fuzz targets share: a private data folder as the current
// directory, and fuzz bytes turned into BIOS keystrokes.
#include "base/types.h"

#include <cstddef>
#include <string>
#include <vector>

// Makes a private temporary folder the current directory (once per process)
// and writes `name` there with the given bytes. From then on saving goes to
// a file service that checks the saved map and writes nothing.
void writeDataFile(const std::string& name, const byte* data, std::size_t size);
// Writes the shipped file of that name from the build's data folder, or the
// test fixture when the build has none.
void writeShippedFile(const std::string& name);
// The bytes of that file.
std::vector<byte> shippedFileBytes(const std::string& name);

struct fuzz_key_T {
    byte character;
    byte scan_code;
};

// One fuzz byte as a keystroke: mostly the keys the programs know (arrows,
// '1'..'6', '+', '-', '/', '*', F2), and any (character, scan code) pair for the
// rest. Escape only comes from the raw pairs.
fuzz_key_T keyFromByte(byte value, byte raw);

// Stops the process the way a sanitizer would, so libFuzzer keeps the input.
[[noreturn]] void fuzzFailure(const char* what);
