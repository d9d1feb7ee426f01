#pragma once
// A fixed integer hash for surface patterns: the same art gives the same
// bytes on every machine, so no library random generator is used.
#include <cstdint>

inline std::uint32_t textureHash(std::uint32_t seed, int a, int b) {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(a) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(b) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}
