#pragma once
// Everything in a map file that the programs would take as it is but that
// shows wrong, or does not show at all.
#include "base/types.h"
#include "tools/isotool/files.h"
#include "tools/isotool/findings.h"

#include <cstdint>
#include <string>
#include <vector>

// `bytes` holds the file's first bytes (at least 30000 when it has them),
// `size` the whole file's length.
findings_T examineMap(const std::vector<byte>& bytes, std::uintmax_t size);
// The 30000 map bytes of a map file, as the programs read them (a longer
// file is read as far as a map goes), and the file's whole size; failData
// when it is shorter.
input_bytes_T readMapFile(const std::string& path);
