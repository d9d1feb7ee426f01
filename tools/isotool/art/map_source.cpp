/*
 * Builds the map file's bytes from three text files, one for each byte of a cell. readMapSource
 * hands one zeroed buffer to three readers, and each fills only its own attribute through
 * cellOffset. Tiles and heights share readGrid, which finds the "grid" line and checks the shape
 * of the rows; persons come as single statements instead. The first fault ends the run through
 * artFault, so a buffer that is returned has passed all checks.
 */
#include "tools/isotool/art/map_source.h"

#include "tools/isotool/art/art_text.h"

#include <array>
#include <map>

namespace {

// Rows follow one another, and the bytes of a cell lie together: with 100 cells of 3 bytes a row,
// cell (2, 1) starts at 300 + 6 = 306, and `attribute` picks the byte within it.
std::size_t cellOffset(int x, int y, int attribute) {
    return static_cast<std::size_t>(y) * MAX_MAP_X * MAP_CELL_BYTES +
           static_cast<std::size_t>(x) * MAP_CELL_BYTES + static_cast<std::size_t>(attribute);
}

// Reads the header statements up to "grid" and returns the 100 grid lines.
struct statement_T {
    // Points into the art_file_T that was read, as do the rows from readGrid, so that file must
    // outlive both.
    const text_line_T* line;
    std::vector<std::string> words;
};

// A null `header` means the file has no statements of its own, and any word before "grid" is a
// fault.
std::vector<const text_line_T*> readGrid(const art_file_T& file, std::vector<statement_T>* header) {
    std::size_t i = 0;
    for (; i < file.lines.size(); ++i) {
        const auto words = splitWords(stripComment(file.lines[i].text));
        if (words.size() == 1 && words[0] == "grid") break;
        if (!words.empty()) {
            if (!header) artFault(file, file.lines[i], "nothing but comments may come before 'grid'");
            header->push_back({&file.lines[i], words});
        }
    }
    // Without a "grid" line, i equals the line count and fails here too. With "grid" at index 8
    // the last row is index 108, so at least 109 lines are needed. Lines after the hundredth row
    // are not looked at.
    if (i + MAX_MAP_Y >= file.lines.size()) artFault(file.path, "needs 'grid' and 100 lines under it");
    std::vector<const text_line_T*> rows;
    for (int y = 0; y < MAX_MAP_Y; ++y) {
        const text_line_T& line = file.lines[i + 1 + static_cast<std::size_t>(y)];
        // Rows are measured as they stand, without stripping: a trailing blank or a comment counts
        // as characters and breaks the length.
        if (static_cast<int>(line.text.size()) != MAX_MAP_X)
            artFault(file, line, "a row has exactly 100 characters");
        rows.push_back(&line);
    }
    return rows;
}

void readTiles(const std::string& path, std::vector<byte>& cells) {
    const art_file_T file = readArtFile(path);
    std::vector<statement_T> header;
    const auto rows = readGrid(file, &header);
    std::map<char, int> keys;
    for (const auto& [line_ptr, words] : header) {
        const text_line_T& line = *line_ptr;
        if (words.size() < 4 || words[0] != "key" || words[1].size() != 1)
            artFault(file, line, "a key is: key <char> <tile> [name]");
        // Several characters may name the same tile. If one character is given twice, the later
        // line wins.
        keys[words[1][0]] = parseNumber(file, line, words[2], 0, 5);
    }
    for (int y = 0; y < MAX_MAP_Y; ++y)
        for (int x = 0; x < MAX_MAP_X; ++x) {
            const auto found = keys.find(rows[y]->text[x]);
            if (found == keys.end())
                artFault(file, *rows[y], std::string("'") + rows[y]->text[x] + "' has no key");
            cells[cellOffset(x, y, Emap_tile)] = static_cast<byte>(found->second);
        }
}

void readHeights(const std::string& path, std::vector<byte>& cells) {
    const art_file_T file = readArtFile(path);
    const auto rows = readGrid(file, nullptr);
    for (int y = 0; y < MAX_MAP_Y; ++y)
        for (int x = 0; x < MAX_MAP_X; ++x) {
            const char c = rows[y]->text[x];
            // Checked before the subtraction below, so c - '0' stays within 0..4.
            if (c < '0' || c > '0' + MAX_GROUND_HEIGHT)
                artFault(file, *rows[y], std::string("height '") + c + "' is not a digit 0..4");
            cells[cellOffset(x, y, Emap_height)] = static_cast<byte>(c - '0');
        }
}

void readPersons(const std::string& path, std::vector<byte>& cells) {
    const art_file_T file = readArtFile(path);
    // Indexed by the person number itself; slot 0 stays unused.
    std::array<bool, 4> placed{};
    for (const auto& line : file.lines) {
        const auto words = splitWords(stripComment(line.text));
        if (words.empty()) continue;
        if (words.size() != 3) artFault(file, line, "a person is: <number> <x> <y>");
        const int number = parseNumber(file, line, words[0], 1, 3);
        const int x = parseNumber(file, line, words[1], 0, MAX_MAP_X - 1);
        const int y = parseNumber(file, line, words[2], 0, MAX_MAP_Y - 1);
        if (placed[number]) artFault(file, line, "person " + words[0] + " is placed twice");
        // Works because the buffer starts as zeros and the tile and height readers leave the
        // person bytes alone.
        if (cells[cellOffset(x, y, Emap_person)] != 0) artFault(file, line, "two persons share this cell");
        placed[number] = true;
        cells[cellOffset(x, y, Emap_person)] = static_cast<byte>(number);
    }
    // Repeats were refused above, so this check makes it exactly once for each person.
    for (int number = 1; number <= 3; ++number)
        if (!placed[number]) artFault(path, "person " + std::to_string(number) + " is not placed");
}

}  // namespace

std::vector<byte> readMapSource(const std::string& map_dir) {
    // The zeros are the "nobody" value of the person bytes, which readPersons writes in three
    // cells only.
    std::vector<byte> cells(MAP_FILE_SIZE, 0);
    // The readers do not depend on each other; their order decides only which file's fault is
    // reported first.
    readTiles(map_dir + "/tiles.txt", cells);
    readHeights(map_dir + "/heights.txt", cells);
    readPersons(map_dir + "/persons.txt", cells);
    return cells;
}
