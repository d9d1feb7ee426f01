// The map file is the 100 x 100 cell store byte for byte, 30000 bytes: the
// byte of attribute a (0 tile, 1 height, 2 person) of cell (x, y) is at
// y * 300 + x * 3 + a.
#include "tools/isotool/map_check.h"

#include "tools/isotool/files.h"
#include "tools/isotool/tool.h"
#include "world/map.h"
#include "world/person.h"

#include <string>

namespace {

// Six tiles, 0 to 5, of four images each use up the 24 tile images.
constexpr byte MAX_TILE_NUMBER = 5;
constexpr byte MAX_HEIGHT = 4;
constexpr int REPORTED_CELLS = 8;  // of one kind of problem; the rest are counted

// Names a cell along with its byte offset in the file, for use with a hex editor: the height
// (attribute 1) of cell (2, 1) is at 1 * 300 + 2 * 3 + 1 = 307.
std::string cellName(int x, int y, int attribute) {
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") at byte " +
           std::to_string(y * MAX_MAP_X * MAP_CELL_BYTES + x * MAP_CELL_BYTES + attribute);
}

// One kind of out-of-range byte over all cells, reported for the first few.
void examineBytes(const std::vector<byte>& bytes, int attribute, byte highest, severity_T severity,
                  const std::string& why, findings_T& findings) {
    // Indexed by the attribute, so the order must stay that of the bytes in a cell.
    static const char* const names[] = {"tile", "height", "person"};
    int found = 0;
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            const byte value = bytes[y * 300 + x * 3 + attribute];
            // The order of the two tests matters: `found` goes up only for a value above the
            // limit, and it goes on counting after the reports stop. With 11 bad cells, 8 are
            // listed and the summary below says 3 more.
            if (value <= highest || ++found > REPORTED_CELLS) continue;
            findings.list.push_back({severity, cellName(x, y, attribute) + ": " + names[attribute] + " " +
                                                   std::to_string(value) + ", " + why});
        }
    }
    if (found > REPORTED_CELLS) {
        findings.list.push_back({severity, std::to_string(found - REPORTED_CELLS) + " more cells with a " +
                                               names[attribute] + " above " + std::to_string(highest)});
    }
}

// Ten cells give the first eight and " and 2 more".
std::string cellList(const std::vector<std::pair<int, int>>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size() && i < REPORTED_CELLS; i++) {
        text += (i == 0 ? "" : ", ") +
                ("(" + std::to_string(cells[i].first) + ", " + std::to_string(cells[i].second) + ")");
    }
    if (cells.size() > REPORTED_CELLS)
        text += " and " + std::to_string(cells.size() - REPORTED_CELLS) + " more";
    return text;
}

// Expects each person from 1 to MAX_PERSON in exactly one cell and adds an error for none or
// several. It scans the whole map once per person, so the bytes must already be known to reach its
// full size.
void examinePersons(const std::vector<byte>& bytes, findings_T& findings) {
    for (int number = 1; number <= MAX_PERSON; number++) {
        std::vector<std::pair<int, int>> cells;
        for (int y = 0; y < MAX_MAP_Y; y++) {
            for (int x = 0; x < MAX_MAP_X; x++) {
                // Cells are collected row by row, in file order, so "the last" in the message
                // below is the one with the highest offset.
                if (bytes[y * 300 + x * 3 + Emap_person] == number) cells.emplace_back(x, y);
            }
        }
        const std::string who = "person " + std::to_string(number);
        if (cells.empty()) {
            findings.error(who + " stands nowhere: no cell's person byte is " + std::to_string(number) +
                           ", so the program starts it at (0, 0) without marking that cell");
        } else if (cells.size() > 1) {
            findings.error(who + " is marked in " + std::to_string(cells.size()) + " cells, " +
                           cellList(cells) +
                           "; it stands in the last, and the others show its image where nobody is");
        }
    }
}

}  // namespace

findings_T examineMap(const std::vector<byte>& bytes, std::uintmax_t size) {
    findings_T findings;
    // The scans below index bytes up to 29999 without checking, so a short file has to stop here
    // with this single finding.
    if (bytes.size() < MAP_FILE_SIZE) {
        findings.error("the file is " + std::to_string(bytes.size()) +
                       " bytes; a map is exactly 30000 "
                       "(100 rows of 100 cells of 3 bytes: tile, height, person)");
        return findings;
    }
    // Compares the whole file's length, since `bytes` may hold only its start. A file of 30010
    // bytes gets a warning about 10 unread ones and is still examined.
    if (size > MAP_FILE_SIZE) {
        findings.warning("the file is " + std::to_string(size) + " bytes; the " +
                         std::to_string(size - MAP_FILE_SIZE) + " after the first 30000 are never read");
    }
    examineBytes(bytes, Emap_tile, MAX_TILE_NUMBER, Eseverity_error,
                 "but tiles go from 0 to 5 (tile t draws tile images 4t to 4t + 3 of 24)", findings);
    examineBytes(bytes, Emap_height, MAX_HEIGHT, Eseverity_warning,
                 "above 4; it is drawn as a taller stack, but the editor can only lower it", findings);
    // A person byte above the limit matches no number in examinePersons, so one wrong byte can
    // bring two errors: this one, and a person who stands nowhere.
    examineBytes(bytes, Emap_person, MAX_PERSON, Eseverity_error,
                 "but person bytes are 0 (nobody) to 3; the programs take it as nobody", findings);
    examinePersons(bytes, findings);
    return findings;
}

// Reading stops at the size of a map, so a longer file is accepted and `input.bytes` then holds
// exactly one map. Unlike examineMap, which collects findings, this ends in failData on a short
// file.
input_bytes_T readMapFile(const std::string& path) {
    input_bytes_T input = readFileStart(path, MAP_FILE_SIZE);
    if (input.bytes.size() < MAP_FILE_SIZE) {
        failData(path + " is " + std::to_string(input.bytes.size()) + " bytes; a map is exactly 30000");
    }
    return input;
}
