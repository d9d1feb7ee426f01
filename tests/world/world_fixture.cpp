/*
 * Sets up and clears away the state the world tests run on: a scratch folder as current directory,
 * the globals `program`, `map` and `person`, and three rule sets to choose from. SetUp enters the
 * folder before powering on, and TearDown undoes both. A map comes from makeMap, which reads or
 * makes it under the given rules, and stand needs that map because it writes the person's mark
 * into it. The free functions at the end build and copy maps as plain bytes for comparison with
 * the file layout.
 */
#include "world_fixture.h"

#include "pc/pc.h"
#include "platform/video.h"

#include "tests/support/fixture_files.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

int16 returnKey(TPerson&, int16 key_code) { return key_code; }

void generate(TMap& store) { store.generateMap(); }

// Gives the same cells in the store that blankMapBytes gives as file bytes, so a change to one
// belongs in the other.
void fillBlank(TMap& store) {
    for (auto& row : store.m_map_data) {
        for (auto& cell : row) {
            cell[Emap_tile] = 3;
            cell[Emap_height] = 0;
            cell[Emap_person] = 0;
        }
    }
}

}  // namespace

const program_T VIEWER_LIKE = {
    .name = "isoview",
    .shift_fallback = 16,
    .before_error_message = nullptr,
    .error_exit_status = 1,
    .file_not_found = "File not found.",
    .runtime_errors = false,
    .editor_view = false,
    .make_missing_map = nullptr,
    .main_character_key = returnKey,
};
const program_T EDITOR_LIKE = {
    .name = "isoedit",
    .shift_fallback = 15,
    .before_error_message = closeGraph,
    .error_exit_status = 0,
    .file_not_found = "File not found : TAMO.DAT",
    .runtime_errors = true,
    .editor_view = true,
    .make_missing_map = generate,
    .main_character_key = returnKey,
};
// The viewer's rules with a blank map where MAP.DAT is missing (defined
// after VIEWER_LIKE in this file, so that is set up first).
const program_T BLANK_LIKE = [] {
    program_T rules = VIEWER_LIKE;
    rules.name = "blank";
    rules.make_missing_map = fillBlank;
    return rules;
}();

void WorldTest::SetUp() {
    // Remembered before the move, since TearDown has to find the way back.
    home_ = std::filesystem::current_path();
    scratch_ = makeTemporaryFolder("iso_world_");
    std::filesystem::current_path(scratch_);
    powerOnAgain();
}

void WorldTest::powerOnAgain() {
    enginePowerOn(script_T{});
    // Every power-on returns to the viewer's rules; a test that wants others sets `program`
    // afterwards.
    program = &VIEWER_LIKE;
    for (int k = 1; k <= MAX_PERSON; k++) {
        person[k] = new TPerson(static_cast<int16>(k));
        const person_parameter_T& p = PERSON_PARAMETERS[k];
        person[k]->setParameter(p.name, p.hit_point, p.spell_point, p.level, p.experience);
    }
}

void WorldTest::TearDown() {
    resetEngine();
    program = nullptr;
    // The folder is left before it is deleted, because some systems refuse to remove the current
    // directory.
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(scratch_);
}

void WorldTest::writeMapFile(const map_bytes_T& bytes) {
    // Binary mode keeps a byte of value 10 from becoming two bytes on Windows, which would shift
    // all cells after it.
    std::ofstream file(MAP_FILE_NAME, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

run_result_T WorldTest::makeMap(const program_T& rules) {
    // `program` keeps pointing at `rules` after the return, so the argument must outlive its use
    // there.
    program = &rules;
    return scriptRun([] { map = new TMap; });
}

void WorldTest::makeBlankMap() {
    const run_result_T result = makeMap(BLANK_LIKE);
    // A status of -1 stands for a run that ended without a program exit. A failed ASSERT leaves
    // only this helper, not the test that called it.
    ASSERT_EQ(result.exit_status, -1);
    ASSERT_NE(map, nullptr);
    program = &VIEWER_LIKE;
}

// The cell where the person stood before keeps its mark; a caller that moves someone already
// placed has to clear it.
void WorldTest::stand(int k, int16 x, int16 y) {
    person[k]->setX(x);
    person[k]->setY(y);
    map->writeMap(Emap_person, x, y, static_cast<byte>(k));
}

void WorldTest::press(const script_key_T& key) { ASSERT_TRUE(pushKeystroke(key.character, key.scan_code)); }

map_bytes_T blankMapBytes() {
    map_bytes_T bytes(MAP_FILE_SIZE, 0);
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) setCell(bytes, x, y, 3, 0, 0);
    }
    return bytes;
}

void setCell(map_bytes_T& bytes, int x, int y, byte tile, byte height, byte person_number) {
    // A row is 100 cells of 3 bytes, so cell (2, 1) starts at 300 + 6 = 306.
    byte* cell = &bytes[static_cast<std::size_t>(y * 300 + x * 3)];
    cell[0] = tile;
    cell[1] = height;
    cell[2] = person_number;
}

map_bytes_T storeBytes(const TMap& store) {
    const byte* first = &store.m_map_data[0][0][0];
    return map_bytes_T(first, first + MAP_FILE_SIZE);
}
