// Eight bytes a step through eight tables ("slicing by 8"): a frame's
// 308 KB take about a tenth of a millisecond, so a checkpoint costs the
// loop nothing it could measure.
#include "host/replay/crc32.h"

#include <array>

namespace {

constexpr std::uint32_t POLYNOMIAL = 0xEDB88320U;

using tables_T = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr tables_T makeTables() {
    tables_T tables{};
    for (std::uint32_t i = 0; i < 256; i++) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; bit++) c = (c & 1U) != 0 ? (c >> 1) ^ POLYNOMIAL : c >> 1;
        tables[0][i] = c;
    }
    for (std::size_t t = 1; t < 8; t++)
        for (std::size_t i = 0; i < 256; i++)
            tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFFU];
    return tables;
}

constexpr tables_T TABLES = makeTables();

// Little-endian whatever the machine: the tables take the lowest byte first.
std::uint32_t le32(const byte* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::uint32_t crc32Update(std::uint32_t crc, const byte* bytes, std::size_t length) {
    std::uint32_t c = ~crc;
    while (length >= 8) {
        const std::uint32_t low = le32(bytes) ^ c;
        const std::uint32_t high = le32(bytes + 4);
        c = TABLES[7][low & 0xFFU] ^ TABLES[6][(low >> 8) & 0xFFU] ^ TABLES[5][(low >> 16) & 0xFFU] ^
            TABLES[4][low >> 24] ^ TABLES[3][high & 0xFFU] ^ TABLES[2][(high >> 8) & 0xFFU] ^
            TABLES[1][(high >> 16) & 0xFFU] ^ TABLES[0][high >> 24];
        bytes += 8;
        length -= 8;
    }
    while (length-- > 0) c = (c >> 8) ^ TABLES[0][(c ^ *bytes++) & 0xFFU];
    return ~c;
}
