#pragma once
// CRC-32 as zip, PNG and zlib's crc32() compute it: polynomial 0xEDB88320
// (reflected), started from and finished with all bits set. A running value
// goes on over the next bytes: crc32Update(crc32Update(0, a), b) is the
// CRC-32 of a followed by b, and crc32Update(0, nothing) is 0.
#include "base/types.h"

#include <cstddef>
#include <cstdint>

std::uint32_t crc32Update(std::uint32_t crc, const byte* bytes, std::size_t length);
