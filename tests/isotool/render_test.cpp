// render draws what the program shows: the same start cell given to the
// program through its map file gives the same screen, pixel for pixel.
#include "tests/isotool/tool_runner.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"
#include "tools/isotool/files.h"
#include "tools/isotool/png/io.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Hills, tiles of every kind and persons 2 and 3 in view, so a misplaced
// person or a wrong stack shows.
fixture_map_T hillyMap(int x1, int y1, int x2 = 30, int y2 = 28, int x3 = 22, int y3 = 36) {
    // Persons 1 to 3 are placed by fixtureMap, and the loop below writes only layers 0 and 1, so
    // their marks in layer 2 survive.
    fixture_map_T map = fixtureMap(x1, y1, x2, y2, x3, y3);
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++) {
            // The tile changes every 3 cells along x and every 4 along y and stays within 0 to 5:
            // cell (25, 31) gets (8 + 7) % 6 = 3.
            map.set(x, y, 0, static_cast<byte>((x / 3 + y / 4) % 6));
            // The remainder 0 to 10 divided by 3 keeps heights within 0 to 3: cell (25, 31) gets
            // (175 + 93) % 11 = 4, and 4 / 3 = 1.
            map.set(x, y, 1, static_cast<byte>((x * 7 + y * 3) % 11 / 3));
        }
    }
    return map;
}

// The same map with person 1's mark moved to (x, y), as the program would read it.
fixture_map_T startingAt(fixture_map_T map, int x, int y) {
    // A cell is three bytes with the person mark last, hence the start at 2 and the step of 3. The
    // old mark has to go, or person 1 would be marked in two cells. The map came in by value, so
    // the caller's keeps its mark.
    for (std::size_t i = 2; i < map.bytes.size(); i += 3) {
        if (map.bytes[i] == 1) map.bytes[i] = 0;
    }
    map.set(x, y, 2, 1);
    return map;
}

// The program's screen after `keys_before` keys, each handled in its own pass.
std::vector<byte> programScreen(bool editor, const std::vector<script_key_T>& keys) {
    script_T script;
    script.keys = keys;
    // One pass after the last key, so that key's effect is on the screen: keys in passes 1 to 3
    // give pass 4, and no keys give pass 1. Escape goes into the same pass to end the run.
    const int capture_pass = static_cast<int>(keys.size()) + 1;
    script.keys.push_back(keyEscape(capture_pass));
    std::vector<byte> screen;
    script.on_pass = [&](int pass) {
        // If the run ends before this pass, the screen stays empty and the caller's comparison
        // fails.
        if (pass == capture_pass) screen = screenRgb();
    };
    const run_result_T run = editor ? runIsoedit(script) : runIsoview(script);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    resetEngine();
    return screen;
}

// Leaves out the fourth sample of each pixel, so the result compares directly with the three bytes
// a pixel from programScreen.
std::vector<byte> renderedScreen(const std::string& path) {
    const png_picture_T png = pngFile(path);
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 480);
    std::vector<byte> rgb;
    for (std::size_t i = 0; i < png.samples.size(); i += 4)
        rgb.insert(rgb.end(), {png.samples[i], png.samples[i + 1], png.samples[i + 2]});
    return rgb;
}

struct render_case_T {
    const char* name;
    std::vector<std::string> options;
    bool editor;
    int narrowing_keys;  // isoedit's '/' presses that give the inset
    int x2, y2, x3, y3;  // persons 2 and 3: far away when keys make them walk
};

const render_case_T RENDER_CASES[] = {
    {"isoview", {}, false, 0, 30, 28, 22, 36},
    {"isoedit", {"--program", "isoedit"}, true, 0, 30, 28, 22, 36},
    {"isoedit_inset_3", {"--program", "isoedit", "--inset", "3"}, true, 3, 90, 90, 95, 2},
};

// Carries no state of its own; it gives the test below GetParam(), one row of RENDER_CASES at a
// time.
class RenderCase : public testing::TestWithParam<render_case_T> {};

TEST_P(RenderCase, EqualsTheProgramsFrame) {
    TDataFolder folder;
    const render_case_T& c = GetParam();
    // Person 1 starts in view of the target cell, so a mark left behind would show.
    const fixture_map_T map = hillyMap(22, 34, c.x2, c.y2, c.x3, c.y3);
    // Both sides share this graphic data but not the map file: render reads world.map, where
    // person 1 still stands at (22, 34), and has to apply --at itself, while the program reads a
    // MAP.DAT with the mark already moved.
    folder.write("_TAMO.DAT", fixtureGraphicData());
    folder.write("world.map", map.bytes);
    std::vector<std::string> arguments = {"render", "world.map", "_TAMO.DAT", "out.png", "--at", "25,31"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const tool_result_T result = runTool(arguments);
    ASSERT_EQ(result.status, 0) << result.err;

    folder.write("MAP.DAT", startingAt(map, 25, 31).bytes);
    std::vector<script_key_T> keys;
    for (int i = 1; i <= GetParam().narrowing_keys; i++) keys.push_back(keyChar(i, '/'));
    const std::vector<byte> expected = programScreen(GetParam().editor, keys);
    // Rules out a run that never reached its capture pass before the pixels are compared.
    ASSERT_EQ(expected.size(), 640U * 480U * 3U);
    EXPECT_TRUE(renderedScreen(folder.path() + "/out.png") == expected);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Isotool, RenderCase, testing::ValuesIn(RENDER_CASES),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(IsotoolRender, ShippedWorldEqualsTheViewersFrame) {
    const std::string dir = SHIPPED_DATA_DIR;
    if (!std::filesystem::exists(dir + "/MAP.DAT")) GTEST_SKIP() << "no shipped data built in " << dir;
    TDataFolder folder;
    const std::vector<byte> data = fileBytes(dir + "/_TAMO.DAT");
    fixture_map_T shipped;
    shipped.bytes = fileBytes(dir + "/MAP.DAT");
    // The cell must not be one where person 2 or 3 stands in the shipped map, since render refuses
    // such a start.
    ASSERT_EQ(runTool({"render", dir + "/MAP.DAT", dir + "/_TAMO.DAT", "out.png", "--at", "40,61"}).status,
              0);
    folder.write("_TAMO.DAT", data);
    folder.write("MAP.DAT", startingAt(shipped, 40, 61).bytes);
    EXPECT_TRUE(renderedScreen(folder.path() + "/out.png") == programScreen(false, {}));
}

TEST(IsotoolRender, RefusesACellAnotherPersonHolds) {
    TDataFolder folder;
    folder.write("_TAMO.DAT", fixtureGraphicData());
    folder.write("MAP.DAT", hillyMap(60, 60).bytes);
    const tool_result_T result = runTool({"render", "MAP.DAT", "_TAMO.DAT", "out.png", "--at", "30,28"});
    // Status 2 is for a fault in the arguments, here the cell given to --at; a fault in the data
    // files gives 1, as in the next test.
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cell (30, 28) is where person 2 stands"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("usage"), std::string::npos) << result.err;  // the reason, not the command line
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/out.png"));
}

TEST(IsotoolRender, LoadingFailureIsTheProgramsOwnMessageAndLeavesNoFile) {
    TDataFolder folder;
    std::vector<byte> data = fixtureGraphicData();
    // Long enough for the 768 bytes of palette, but cut off within the tile images.
    data.resize(2000);
    folder.write("_TAMO.DAT", data);
    folder.write("MAP.DAT", hillyMap(60, 60).bytes);
    folder.write("short.map", std::vector<byte>(100, 0));
    // Whole graphic data under a second name, so that the run with short.map can fail only over
    // the map.
    folder.write("_TAMO.OK", fixtureGraphicData());
    const tool_result_T data_fault = runTool({"render", "MAP.DAT", "_TAMO.DAT", "out.png", "--at", "1,1"});
    EXPECT_EQ(data_fault.status, 1);
    EXPECT_NE(data_fault.err.find("_TAMO.DAT: file ends inside tile image"), std::string::npos)
        << data_fault.err;
    const tool_result_T map_fault =
        runTool({"render", "short.map", "_TAMO.OK", "out.png", "--at", "1,1", "--program", "isoedit"});
    EXPECT_EQ(map_fault.status, 1);
    EXPECT_NE(map_fault.err.find("Runtime error 100"), std::string::npos) << map_fault.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/out.png"));
    // A failed render must not leave a half-finished temporary file behind either.
    EXPECT_EQ(temporaryFilesIn(folder.path()), std::vector<std::string>{});
}

TEST(IsotoolOverview, OneBlockPerCellWithThePersonsMarked) {
    TDataFolder folder;
    fixture_map_T map = fixtureMap(10, 20, 30, 40, 50, 60);
    // Tiles run from 0 to 5, so 9 has no colour of its own.
    map.set(70, 80, 0, 9);
    folder.write("MAP.DAT", map.bytes);
    ASSERT_EQ(runTool({"map-overview", "MAP.DAT", "top.png"}).status, 0);
    const png_picture_T png = pngFile(folder.path() + "/top.png");
    ASSERT_EQ(png.width, 600);
    ASSERT_EQ(png.height, 600);
    // Takes picture coordinates, not cells, and checks no bounds; the asserts on width and height
    // above keep the index inside the samples. A cell is 600 / 100 = 6 pixels wide, so cell (70,
    // 80) is probed at (423, 483).
    auto at = [&](int x, int y) {
        const byte* p = &png.samples[(static_cast<std::size_t>(y) * 600 + x) * 4];
        return rgb_T{p[0], p[1], p[2]};
    };
    const rgb_T ground = at(0, 0);
    EXPECT_EQ(at(5 * 6 + 3, 5 * 6 + 3), ground);                        // flat tile 3 everywhere
    EXPECT_EQ(at(70 * 6 + 3, 80 * 6 + 3), (rgb_T{255, 0, 255}));        // no such tile
    EXPECT_NE(at(10 * 6 + 2, 20 * 6 + 2), ground);                      // person 1
    EXPECT_NE(at(10 * 6 + 2, 20 * 6 + 2), at(30 * 6 + 2, 40 * 6 + 2));  // persons 1 and 2 differ
}

}  // namespace
