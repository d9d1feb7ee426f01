#pragma once
// The graphic data file taken apart into its palette and its 48 image
// records, with every fault the engine's loader would stop at, and the
// ones it would not notice, in words.
#include "base/types.h"
#include "graphics/graphic_data.h"
#include "graphics/image_format.h"
#include "platform/video.h"
#include "tools/isotool/findings.h"

#include <cstdint>
#include <string>
#include <vector>

// The tallest image a record can hold: its first line takes at least one
// byte (0xFF), every later one two (0x00 0xFF), and the end mark one more.
constexpr int TALLEST_IMAGE = (LARGEST_STREAM - 1) / 2;
// The palette and 48 records of the largest length: no graphic data file is
// longer (bytes after the last record are never read, so none are needed).
constexpr std::size_t LARGEST_GRAPHIC_DATA_FILE =
    PALETTE_BYTES + GRAPHIC_RECORDS * (IMAGE_LENGTH_BYTES + LARGEST_STREAM);

struct graphic_file_T {
    std::vector<byte> palette;              // 768 bytes as stored: red, green, blue per entry
    std::vector<std::vector<byte>> images;  // every record read whole: N (2 bytes), the stream
    std::vector<std::uint32_t> widths;      // widest line of each image
    std::size_t trailing_bytes = 0;
};

// Fills `file` as far as the bytes allow. The file is sound for the
// engine when no error is found. `size` is the whole file's, of which
// `bytes` may hold only the start (at least LARGEST_GRAPHIC_DATA_FILE).
findings_T examineGraphicData(const std::vector<byte>& bytes, std::uintmax_t size, graphic_file_T& file);
// Reads and examines a graphic data file for a command that needs a sound
// one: failData with the first error.
graphic_file_T readSoundGraphicData(const std::string& path, findings_T* findings = nullptr);
// "tile image 3", "person image 17": the loader's own names for the records.
std::string recordName(int record);
// The other way: palette and blocks laid end to end.
std::vector<byte> graphicDataBytes(const graphic_file_T& file);
