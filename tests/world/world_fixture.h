#pragma once
// A powered-on PC in a scratch directory, persons 1..3 created, and helpers
// to make a map from bytes or from nothing.
#include "platform/program.h"
#include "tests/support/engine_reset.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// The viewer's rules: one read of the file, silent exit without it.
extern const program_T VIEWER_LIKE;
// The editor's rules: row reads, run-time errors, a generated world without the file.
extern const program_T EDITOR_LIKE;
// Without a file the store is made flat (tile 3, height 0, nobody): the
// blank board most tests draw on.
extern const program_T BLANK_LIKE;

using map_bytes_T = std::vector<byte>;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh PC and fresh persons, the scratch directory kept.
    void powerOnAgain();
    void writeMapFile(const map_bytes_T& bytes);
    // Creates `map` under the given program's rules; exits are caught.
    run_result_T makeMap(const program_T& rules);
    // A flat blank map from BLANK_LIKE.
    void makeBlankMap();
    // Puts person k on (x, y) with its mark.
    void stand(int k, int16 x, int16 y);
    void setHeight(int16 x, int16 y, byte height) { map->writeMap(Emap_height, x, y, height); }
    byte personAt(int16 x, int16 y) const { return map->readMap(Emap_person, x, y); }
    // Presses a key into the BIOS buffer.
    void press(const script_key_T& key);

private:
    std::filesystem::path home_;
    std::filesystem::path scratch_;
};

// A map file's bytes: cell (x, y) with tile, height, person.
map_bytes_T blankMapBytes();
void setCell(map_bytes_T& bytes, int x, int y, byte tile, byte height, byte person_number);
map_bytes_T storeBytes(const TMap& store);
