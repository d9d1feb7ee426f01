#pragma once
// The scalar types of every layer, from the emulated PC up. The engine's
// plain integers are 16 bits wide, as on the DOS PC it is written for; every
// width that matters is spelled out here, so the arithmetic is the same on a
// 32/64-bit host.
#include <cstddef>
#include <cstdint>

using byte = std::uint8_t;     // 8-bit unsigned: pixels, map cell bytes
using word = std::uint16_t;    // 16-bit unsigned: window positions, sizes
using int16 = std::int16_t;    // the programs' plain integers
using int32 = std::int32_t;    // time stamps
using int64 = std::int64_t;    // the frame counter: 2^31 frames pass in about 15 hours at 40,000 a second
using boolean = std::int16_t;  // a 16-bit integer used as true (1) or false (0)

// Little-endian 16-bit value at p (the graphic data file's lengths).
inline word readLe16(const byte* p) { return static_cast<word>(p[0] | (p[1] << 8)); }

inline void writeLe16(byte* p, word value) {
    p[0] = static_cast<byte>(value & 0xFF);
    p[1] = static_cast<byte>(value >> 8);
}
