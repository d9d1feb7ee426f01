/*
 * Turns a map's bytes back into the three texts that readMapSource reads. mapSourceTexts first
 * refuses values the texts have no sign for, and only then calls grid and personsText, which use
 * the bytes as table indexes without checking them again. Refusals go through failData and do not
 * return, so either all three texts come out or none. The key table, the grid shape and the order
 * of x and y have to stay in step with the reader.
 */
#include "tools/isotool/art/map_source.h"

#include "tools/isotool/tool.h"
#include "world/person.h"

#include <array>

namespace {

constexpr int TILE_KINDS = 6;
// The position of a character is its tile number, and TILE_NAMES follows the same order. Each key
// must be unique and neither a blank nor '#', which the reader would take for a separator or a
// comment. The extra element holds the terminating zero.
constexpr char TILE_KEYS[TILE_KINDS + 1] = "~^:.=*";
const char* const TILE_NAMES[TILE_KINDS] = {"water", "rock", "sand", "grass", "path", "snow"};
constexpr std::size_t LISTED_CELLS = 8;

// Uses the layout of cellOffset in map_source.cpp. There is no bounds check, so `cells` must hold
// a whole map.
byte cellByte(const std::vector<byte>& cells, int x, int y, int attribute) {
    return cells[static_cast<std::size_t>(y) * MAX_MAP_X * MAP_CELL_BYTES +
                 static_cast<std::size_t>(x) * MAP_CELL_BYTES + static_cast<std::size_t>(attribute)];
}

struct cell_T {
    int x, y;
};

std::string cellList(const std::vector<cell_T>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size() && i < LISTED_CELLS; i++) {
        text += (i == 0 ? "(" : ", (") + std::to_string(cells[i].x) + ", " + std::to_string(cells[i].y) + ")";
    }
    // Ten cells give eight pairs and then " and 2 more", which keeps a message about a badly
    // damaged map short.
    if (cells.size() > LISTED_CELLS) text += " and " + std::to_string(cells.size() - LISTED_CELLS) + " more";
    return text;
}

// Every cell whose byte is above `highest`, refused together.
void refuseAbove(const std::vector<byte>& cells, int attribute, int highest, const std::string& name,
                 const std::string& what) {
    // Collects all offending cells before failing, so one message gives the full count.
    std::vector<cell_T> found;
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            if (cellByte(cells, x, y, attribute) > highest) found.push_back({x, y});
        }
    }
    if (found.empty()) return;
    failData(name + ": " + std::to_string(found.size()) + " cells hold " + what + " above " +
             std::to_string(highest) + ", which the grid sources cannot hold: " + cellList(found) +
             " (isotool check " + name + " says more)");
}

std::string grid(const std::vector<byte>& cells, int attribute) {
    std::string text = "grid\n";
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            const byte value = cellByte(cells, x, y, attribute);
            // Tile 3 becomes '.', height 2 becomes '2'. Tile bytes must already be known to be at
            // most 5, or the lookup would run past the keys.
            text += attribute == Emap_tile ? TILE_KEYS[value] : static_cast<char>('0' + value);
        }
        text += '\n';
    }
    return text;
}

std::string personsText(const std::vector<byte>& cells, const std::string& name) {
    // One list per person number. The index is in range because mapSourceTexts has refused person
    // bytes above MAX_PERSON.
    std::array<std::vector<cell_T>, MAX_PERSON + 1> standing;
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            const byte number = cellByte(cells, x, y, Emap_person);
            if (number != 0) standing[number].push_back({x, y});
        }
    }
    std::string text = "# Where the persons stand at the start: <person> <x> <y>.\n";
    for (int number = 1; number <= MAX_PERSON; number++) {
        const std::vector<cell_T>& at = standing[number];
        // Covers both nobody and several cells, the two cases readPersons would refuse on the way
        // back. After it at[0] exists.
        if (at.size() != 1) {
            failData(
                name + ": person " + std::to_string(number) + " is marked in " + std::to_string(at.size()) +
                " cells" + (at.empty() ? std::string() : " (" + cellList(at) + ")") +
                ", and persons.txt places each person exactly once (isotool check " + name + " says more)");
        }
        text += std::to_string(number) + " " + std::to_string(at[0].x) + " " + std::to_string(at[0].y) + "\n";
    }
    return text;
}

}  // namespace

map_sources_T mapSourceTexts(const std::vector<byte>& cells, const std::string& name) {
    // These three checks have to come before any text is made, since grid and personsText rely on
    // the limits.
    refuseAbove(cells, Emap_tile, TILE_KINDS - 1, name, "a tile");
    refuseAbove(cells, Emap_height, MAX_GROUND_HEIGHT, name, "a height");
    refuseAbove(cells, Emap_person, MAX_PERSON, name, "a person byte");
    map_sources_T sources;
    // Lines starting with '#' are skipped by the reader, so these hints do not affect reading
    // back.
    sources.tiles =
        "# The ground of each cell: row y = 0 at the top, cell x = 0 at the left.\n"
        "# On screen the map x axis runs to the upper right, the y axis to the lower right.\n";
    for (int tile = 0; tile < TILE_KINDS; tile++) {
        // Gives lines such as "key ~ 0 water", the form readTiles expects before "grid".
        sources.tiles += std::string("key ") + TILE_KEYS[tile] + " " + std::to_string(tile) + " " +
                         TILE_NAMES[tile] + "\n";
    }
    sources.tiles += grid(cells, Emap_tile);
    // Only comments may stand before "grid" here, because readHeights passes no header list to
    // readGrid.
    sources.heights =
        "# Ground height of each cell, 0..4, laid out like tiles.txt. A step of more\n"
        "# than 2 between neighbours is a cliff nobody can climb.\n" +
        grid(cells, Emap_height);
    sources.persons = personsText(cells, name);
    return sources;
}
