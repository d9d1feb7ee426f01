/*
 * Parses the ground recipe line by line into one record per kind. A "tile" line selects the record
 * and the statements after it fill that record until the next "tile", so their order within a tile
 * is free. Numbers are range-checked as they are read, because the tile painter uses them as
 * palette indices, and one as a divisor, without testing them again.
 */
#include "tools/isotool/art/tile_recipe.h"

#include "tools/isotool/art/art_text.h"

#include <map>

namespace {

const std::map<std::string, pattern_T> PATTERNS = {
    {"speckle", Epattern_speckle}, {"tufts", Epattern_tufts},     {"waves", Epattern_waves},
    {"stones", Epattern_stones},   {"cobbles", Epattern_cobbles}, {"drifts", Epattern_drifts},
};

struct recipe_reader_T {
    explicit recipe_reader_T(const art_file_T& source) : file(source) {}

    const art_file_T& file;
    ground_kinds_T kinds{};
    std::array<bool, GROUND_KINDS> seen{};
    // Null until the first tile line. It points into kinds above, so a copied reader would still
    // write to the original's records.
    ground_kind_T* current = nullptr;

    int number(const text_line_T& line, const std::string& word, int high) {
        return parseNumber(file, line, word, 0, high);
    }

    // First 250 with count 6 ends at 255 and passes; count 7 does not. A count of 0 is refused
    // because ramp_T::at would then give the entry before first, and accentPixel would divide by
    // zero.
    ramp_T ramp(const text_line_T& line, const std::string& first, const std::string& count) {
        const ramp_T r{number(line, first, 255), number(line, count, 256)};
        if (r.count < 1 || r.first + r.count > 256) artFault(file, line, "the ramp must lie within 0..255");
        return r;
    }

    // Must run before current is used, as it is what keeps a statement from reaching a null
    // pointer. The count includes the keyword, so 3 is reported as "takes 2 values".
    void expect(const text_line_T& line, const std::vector<std::string>& words, std::size_t count) {
        if (words.size() != count)
            artFault(file, line, "'" + words[0] + "' takes " + std::to_string(count - 1) + " values");
        if (!current && words[0] != "tile")
            artFault(file, line, "'" + words[0] + "' before the first 'tile'");
    }

    void startKind(const text_line_T& line, const std::vector<std::string>& words) {
        expect(line, words, 3);
        const int t = number(line, words[1], GROUND_KINDS - 1);
        if (seen[t]) artFault(file, line, "tile " + words[1] + " is described twice");
        seen[t] = true;
        current = &kinds[t];
        current->name = words[2];
    }

    void readTexture(const text_line_T& line, const std::vector<std::string>& words) {
        expect(line, words, 4);
        const auto found = PATTERNS.find(words[1]);
        if (found == PATTERNS.end()) artFault(file, line, "unknown pattern '" + words[1] + "'");
        current->pattern = found->second;
        current->density = number(line, words[2], 100);
        current->seed = static_cast<unsigned>(number(line, words[3], 999999));
    }

    void readLine(const text_line_T& line) {
        const auto words = splitWords(stripComment(line.text));
        if (words.empty()) return;
        const std::string& key = words[0];
        if (key == "tile") return startKind(line, words);
        if (key == "texture") return readTexture(line, words);
        if (key == "top" || key == "side") {
            expect(line, words, 3);
            (key == "top" ? current->top : current->side) = ramp(line, words[1], words[2]);
        } else if (key == "lip") {
            expect(line, words, 4);
            current->lip = ramp(line, words[1], words[2]);
            current->lip_lines = number(line, words[3], 8);
        } else if (key == "accent") {
            expect(line, words, 4);
            current->accent = ramp(line, words[1], words[2]);
            current->accent_density = number(line, words[3], 100);
        } else if (key == "rim") {
            expect(line, words, 3);
            current->rim_light = number(line, words[1], 255);
            current->rim_dark = number(line, words[2], 255);
        } else {
            artFault(file, line, "unknown statement '" + key + "'");
        }
    }
};

}  // namespace

ground_kinds_T readTileRecipe(const std::string& path) {
    const art_file_T file = readArtFile(path);
    recipe_reader_T reader(file);
    for (const auto& line : file.lines) reader.readLine(line);
    // Only the tile line is required of each kind; statements left out keep the defaults of
    // ground_kind_T, such as no lip and no accents.
    for (int t = 0; t < GROUND_KINDS; ++t)
        if (!reader.seen[t]) artFault(path, "tile " + std::to_string(t) + " is not described");
    return reader.kinds;
}
