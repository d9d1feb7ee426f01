// Creating the map from MAP.DAT, and placing the persons it names.
//
// MAP.DAT is the cell store byte for byte: exactly 30000 bytes, no header,
// no trailer. Rows follow each other from y = 0; a row is 100 cells from
// x = 0; a cell is three bytes (tile, height, person). The byte of attribute
// a of cell (x, y) is at offset y * 300 + x * 3 + a. Example: a file starting
//   03 00 00  02 01 00  03 00 02 ...
// has (0,0) tile 3 flat and empty, (1,0) tile 2 at height 1, and (2,0) tile 3
// with person 2 standing on it. Bytes after the first 30000 are never read;
// the values are taken as they are (tile bytes above 5, person bytes above 3).
#include "pc/pc.h"
#include "platform/error.h"
#include "platform/program.h"
#include "world/map.h"
#include "world/person.h"

#include <cstdio>
#include <memory>

namespace {

constexpr std::size_t ROW_BYTES = MAX_MAP_X * MAP_CELL_BYTES;

// Closes the file however the constructor is left: a caught exit in the
// tests unwinds through it.
struct file_closer_T {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using map_file_T = std::unique_ptr<std::FILE, file_closer_T>;

// The editor's run time reads row by row and stops at the first short row.
void readRows(TMap& store, std::FILE* file) {
    for (int y = 0; y < MAX_MAP_Y; y++) {
        if (std::fread(store.m_map_data[y], 1, ROW_BYTES, file) != ROW_BYTES) {
            runTimeError(RUNTIME_READ_ERROR, "TMap::TMap");
        }
    }
}

// The viewer reads the store in one go. A short file would leave part of
// the world undefined, so it ends the program and says why.
void readWhole(TMap& store, std::FILE* file) {
    const std::size_t got = std::fread(store.m_map_data, 1, MAP_FILE_SIZE, file);
    if (got == MAP_FILE_SIZE) return;
    char message[96];
    std::snprintf(message, sizeof message, "%s: file is %zu bytes, a map needs %u.", MAP_FILE_NAME, got,
                  MAP_FILE_SIZE);
    occurError(message);
}

// Every match overwrites the one before, so the last cell in scan order that
// carries a person's number is where that person stands.
void placePersons(const TMap& store) {
    for (int k = 1; k <= MAX_PERSON; k++) {
        TPerson* p = person[k];
        if (p == nullptr) continue;
        for (int16 y = 0; y < MAX_MAP_Y; y++) {
            for (int16 x = 0; x < MAX_MAP_X; x++) {
                if (store.readMap(Emap_person, x, y) == p->returnNumber()) {
                    p->setX(x);
                    p->setY(y);
                }
            }
        }
    }
}

}  // namespace

TMap::TMap() {
    map_file_T file(dosOpenForReading(MAP_FILE_NAME));
    if (!file) {
        if (program->make_missing_map == nullptr) {
            reportUnopenedFile(MAP_FILE_NAME);
            processExit(1);
        }
        program->make_missing_map(*this);
        return;
    }
    if (program->runtime_errors) {
        readRows(*this, file.get());
    } else {
        readWhole(*this, file.get());
    }
    closeDataFile(file.release(), MAP_FILE_NAME);
    placePersons(*this);
}
