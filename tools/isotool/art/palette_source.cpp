/*
 * Reads a palette text in which a line names either one entry or a ramp of entries blended between
 * two colours. readPalette feeds each line to one reader object, whose `named` flags last for the
 * whole file, so an overlap between any two lines is found. Both kinds of line end in set, the one
 * place that stores a colour. Entries that no line names stay 0, 0, 0.
 */
#include "tools/isotool/art/palette_source.h"

#include "tools/isotool/art/art_text.h"

namespace {

struct palette_reader_T {
    explicit palette_reader_T(const art_file_T& source) : file(source) {}

    // Held by reference for the fault messages, so the file must outlive the reader.
    const art_file_T& file;
    palette_T palette{};
    std::array<bool, MAX_PALETTE> named{};

    void set(const text_line_T& line, int index, int red, int green, int blue) {
        // Only a ramp can get here with too high an index: single entries are limited when parsed.
        // A ramp from 250 with count 10 stops at its seventh colour, 256.
        if (index >= MAX_PALETTE) artFault(file, line, "the ramp runs past entry 255");
        if (named[index]) artFault(file, line, "entry " + std::to_string(index) + " is named twice");
        named[index] = true;
        palette[index] = {static_cast<byte>(red), static_cast<byte>(green), static_cast<byte>(blue)};
    }

    int component(const text_line_T& line, const std::string& word) {
        return parseNumber(file, line, word, 0, 63);
    }

    // Nearest six-bit value on the way from `from` to `to`, step i of `steps`.
    static int blend(int from, int to, int i, int steps) {
        // Adding half the divisor before dividing rounds to nearest, halves upward: from 0 to 63
        // at step 1 of 2, scaled is 63 and (126 + 2) / 4 gives 32. Steps 0 and `steps` return the
        // end values exactly.
        const int scaled = from * (steps - i) + to * i;
        return (scaled * 2 + steps) / (steps * 2);
    }

    void readRamp(const text_line_T& line, const std::vector<std::string>& words) {
        if (words.size() != 9) artFault(file, line, "a ramp is: ramp first count r0 g0 b0 r1 g1 b1");
        const int first = parseNumber(file, line, words[1], 0, MAX_PALETTE - 1);
        // A count of at least 2 keeps count - 1, the divisor in blend, above zero.
        const int count = parseNumber(file, line, words[2], 2, MAX_PALETTE);
        int from[3], to[3];
        for (int k = 0; k < 3; ++k) {
            from[k] = component(line, words[3 + k]);
            to[k] = component(line, words[6 + k]);
        }
        // Both end colours are included: count 3 sets the first colour, the middle and the last.
        for (int i = 0; i < count; ++i)
            set(line, first + i, blend(from[0], to[0], i, count - 1), blend(from[1], to[1], i, count - 1),
                blend(from[2], to[2], i, count - 1));
    }

    void readLine(const text_line_T& line) {
        const auto words = splitWords(stripComment(line.text));
        if (words.empty()) return;
        // Tested before the word count, since a ramp has nine words and a single entry four.
        if (words[0] == "ramp") return readRamp(line, words);
        if (words.size() != 4) artFault(file, line, "an entry is: index red green blue");
        set(line, parseNumber(file, line, words[0], 0, MAX_PALETTE - 1), component(line, words[1]),
            component(line, words[2]), component(line, words[3]));
    }
};

}  // namespace

palette_T readPalette(const std::string& path) {
    const art_file_T file = readArtFile(path);
    palette_reader_T reader(file);
    for (const auto& line : file.lines) reader.readLine(line);
    return reader.palette;
}
