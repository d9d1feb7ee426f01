/*
 * Turns the cell bytes that a tileset cannot show into one line of text and back. Writing lists
 * the cells in the order given, so any sorting is the caller's. Reading splits the text at white
 * space, takes each entry apart with one shared position that the small helpers move on, and keys
 * the bytes by layer index.
 */
#include "tools/isotool/tiled/odd_bytes.h"

#include "tools/isotool/tiled/tiled_layout.h"
#include "tools/isotool/tool.h"

#include <cctype>

namespace {

// A number of up to three digits at `at`, no larger than `largest`; -1 when there is none.
int numberAt(const std::string& entry, std::size_t& at, int largest) {
    // Stopping after three digits keeps value at 999 or less, so it cannot overflow. A fourth
    // digit stays unread and fails the caller's next check.
    int value = 0;
    const std::size_t start = at;
    while (at < entry.size() && at - start < 3 && std::isdigit(static_cast<unsigned char>(entry[at]))) {
        value = value * 10 + (entry[at] - '0');
        at++;
    }
    return at == start || value > largest ? -1 : value;
}

bool expect(const std::string& entry, std::size_t& at, char c) {
    if (at >= entry.size() || entry[at] != c) return false;
    at++;
    return true;
}

}  // namespace

std::string oddBytesText(const std::vector<odd_byte_T>& cells) {
    std::string text;
    for (const odd_byte_T& cell : cells) {
        if (!text.empty()) text += ' ';
        text += std::to_string(cell.x) + "," + std::to_string(cell.y) + "=" + std::to_string(cell.value);
    }
    return text;
}

std::map<int, byte> oddBytesOfText(const std::string& text, const std::string& what) {
    std::map<int, byte> cells;
    std::size_t at = 0;
    while (at < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[at]))) {
            at++;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) end++;
        const std::string entry = text.substr(at, end - at);
        std::size_t in = 0;
        const int x = numberAt(entry, in, TILED_MAP_SIDE - 1);
        const bool comma = expect(entry, in, ',');
        const int y = numberAt(entry, in, TILED_MAP_SIDE - 1);
        const bool equals = expect(entry, in, '=');
        const int value = numberAt(entry, in, 255);
        // Requiring the whole entry to be used up refuses "3,41=2000", where the value is read as
        // 200 and a 0 is left over.
        if (x < 0 || !comma || y < 0 || !equals || value < 0 || in != entry.size()) {
            failData(what + " holds \"" + entry.substr(0, 40) +
                     "\"; each entry is X,Y=V: a cell (0..99 each) and its byte (0..255)");
        }
        // For "12,40=9" the key is row 87 * 100 + column 40 = 8740. emplace keeps the first byte,
        // so a repeat shows as a failed insertion.
        if (!cells.emplace(layerIndexOf(x, y), static_cast<byte>(value)).second) {
            failData(what + " names " + cellName(x, y) + " twice");
        }
        at = end;
    }
    return cells;
}
