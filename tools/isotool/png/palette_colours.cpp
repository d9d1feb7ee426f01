/*
 * Widens a palette's byte triples into eight-bit colours and narrows such colours back to six bits
 * a component. describeColour and colourKey both narrow through sixBitsOf, so colours described
 * with the same six-bit values share a key, under which entriesByColour gathers their palette
 * indices.
 */
#include "tools/isotool/png/palette_colours.h"

#include "pc/pc.h"

#include <cstdio>

std::vector<rgb_T> paletteColours(const std::vector<byte>& palette_bytes) {
    std::vector<rgb_T> colours;
    // Bytes after the last whole triple are ignored, and empty input gives no colours.
    for (std::size_t i = 0; i + 2 < palette_bytes.size(); i += 3) {
        colours.push_back({expandSixBits(palette_bytes[i]), expandSixBits(palette_bytes[i + 1]),
                           expandSixBits(palette_bytes[i + 2])});
    }
    return colours;
}

// Adding 127 rounds to the nearest value: 128 gives 8191 / 255 = 32, and 255 gives 63.
byte sixBitsOf(byte eight_bits) { return static_cast<byte>((eight_bits * 63 + 127) / 255); }

std::string describeColour(const rgb_T& colour) {
    char text[48];
    std::snprintf(text, sizeof text, "#%02x%02x%02x (%d, %d, %d)", colour.red, colour.green, colour.blue,
                  sixBitsOf(colour.red), sixBitsOf(colour.green), sixBitsOf(colour.blue));
    return text;
}

colour_key_T colourKey(const rgb_T& colour) {
    // Six bits a component, red highest: (255, 128, 0) gives 63 << 12 | 32 << 6 | 0 = 260096.
    return static_cast<colour_key_T>(sixBitsOf(colour.red)) << 12 |
           static_cast<colour_key_T>(sixBitsOf(colour.green)) << 6 | sixBitsOf(colour.blue);
}

colour_entries_T entriesByColour(const std::vector<byte>& palette_bytes) {
    colour_entries_T entries;
    const std::vector<rgb_T> colours = paletteColours(palette_bytes);
    for (std::size_t i = 0; i < colours.size(); i++)
        entries[colourKey(colours[i])].push_back(static_cast<int>(i));
    return entries;
}
