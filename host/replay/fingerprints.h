#pragma once
// What a recording holds of a run to tell that a replay is the same run:
// the data files' sizes and CRC-32s, and the frame on the screen.
#include "host/replay/recording.h"

#include <cstdint>

// The file as the engine would read it (nothing when it cannot be opened).
file_print_T printOfFile(const char* name);
// The CRC-32 of mode 0x101's screen (the first 307,200 bytes of video
// memory) followed by the 768 bytes of the colour table.
std::uint32_t screenCrc();
