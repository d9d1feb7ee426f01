// docs/DATA.md's worked example "a world of your own", step by step: export
// the shipped map, change it as text, build it, edit it in isoedit and save
// with F2, open the result in isoview, and export it again.
#include "tests/isotool/tool_runner.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"
#include "tools/isotool/files.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string textOf(const TDataFolder& folder, const std::string& name) {
    const std::vector<byte> bytes = folder.read(name);
    return {bytes.begin(), bytes.end()};
}

// Where the character of cell (x, y) stands in a grid source.
std::size_t cellInGrid(const std::string& text, int x, int y) {
    std::size_t row = text.find("\ngrid\n") + 6;
    for (int k = 0; k < y; k++) row = text.find('\n', row) + 1;
    return row + static_cast<std::size_t>(x);
}

byte cellByte(const std::vector<byte>& map, int x, int y, int attribute) {
    return map[static_cast<std::size_t>(y) * 300 + static_cast<std::size_t>(x) * 3 + attribute];
}

TEST(IsotoolWorkedExample, AWorldOfYourOwn) {
    TDataFolder folder;
    const std::string shipped = SHIPPED_DATA_DIR;
    ASSERT_EQ(runTool({"map-export", shipped + "/MAP.DAT", "src/map"}).status, 0);

    // In a text editor: a pond of water west of the village square, and the
    // player's start moved to its shore.
    std::string tiles = textOf(folder, "src/map/tiles.txt");
    for (int y = 50; y < 53; y++) {
        for (int x = 40; x < 44; x++) tiles[cellInGrid(tiles, x, y)] = '~';
    }
    folder.write("src/map/tiles.txt", bytesOfText(tiles));
    std::string persons = textOf(folder, "src/map/persons.txt");
    ASSERT_NE(persons.find("1 48 52\n"), std::string::npos) << persons;
    persons.replace(persons.find("1 48 52\n"), 8, "1 45 51\n");
    folder.write("src/map/persons.txt", bytesOfText(persons));

    const tool_result_T built = runTool({"build", "src", "."});
    ASSERT_EQ(built.status, 0) << built.err;
    fs::copy_file(shipped + "/_TAMO.DAT", folder.path() + "/_TAMO.DAT");
    const tool_result_T checked = runTool({"check", "MAP.DAT"});
    EXPECT_EQ(checked.status, 0) << checked.out;
    const std::vector<byte> built_map = folder.read("MAP.DAT");
    EXPECT_EQ(cellByte(built_map, 41, 51, Emap_tile), 0);
    EXPECT_EQ(cellByte(built_map, 45, 51, Emap_person), 1);

    // isoedit: snow under the player, a step east, F2, Escape.
    script_T edit;
    edit.keys = {keyChar(2, '6'), keyArrowRight(3), keyPress(4, "F2"), keyEscape(5)};
    const run_result_T edited = runIsoedit(edit);
    EXPECT_EQ(edited.exit_status, 0) << edited.output;
    EXPECT_TRUE(folder.read("MAP.BAK") == built_map);
    const std::vector<byte> saved = folder.read("MAP.DAT");
    EXPECT_EQ(cellByte(saved, 45, 51, Emap_tile), 5);
    EXPECT_EQ(cellByte(saved, 41, 51, Emap_tile), 0);
    int marks = 0;
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++) marks += cellByte(saved, x, y, Emap_person) == 1 ? 1 : 0;
    }
    EXPECT_EQ(marks, 1);  // the player, once, wherever the step took him
    resetEngine();

    // isoview opens the saved world and walks it.
    script_T view;
    view.keys = {keyArrowUp(2), keyEscape(3)};
    const run_result_T viewed = runIsoview(view);
    EXPECT_EQ(viewed.exit_status, 0) << viewed.output;
    resetEngine();

    // Exported again, the sources follow what isoedit saved.
    ASSERT_EQ(runTool({"map-export", "MAP.DAT", "src/map"}).status, 0);
    const std::string exported = textOf(folder, "src/map/tiles.txt");
    EXPECT_EQ(exported[cellInGrid(exported, 45, 51)], '*');
    EXPECT_EQ(exported[cellInGrid(exported, 41, 51)], '~');
}

}  // namespace
