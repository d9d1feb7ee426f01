// Every command that writes files says so on standard output, in one line
// that names them, and says nothing there when it fails.
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The first argument is the command itself and labels a failed check, so the list must not be
// empty.
struct report_case_T {
    std::vector<std::string> arguments;
    std::string out;  // standard output, whole
};

// The commands run as a chain in one folder: the first export reads the copied world, tiled-import
// reads the tiled/map.tmx it wrote, and import reads the art folder that export filled.
TEST(IsotoolWritten, EachWritingCommandNamesWhatItWrote) {
    TDataFolder folder;
    fs::create_directory("world");
    for (const char* name : {"_TAMO.DAT", "MAP.DAT"})
        fs::copy_file(fs::path(SHIPPED_DATA_DIR) / name, fs::path("world") / name);
    // Order matters here: an import placed before its export would find nothing to read.
    const report_case_T cases[] = {
        {{"tiled-export", "world", "tiled"},
         "wrote tiled/map.tmx, tiled/ground.tsx, tiled/ground.png, tiled/heights.tsx, tiled/heights.png, "
         "tiled/persons.tsx, tiled/persons.png\n"},
        {{"tiled-import", "tiled/map.tmx", "back"}, "wrote back/MAP.DAT\n"},
        {{"export", "world/_TAMO.DAT", "art"},
         "wrote art/manifest.txt, art/palette.png, art/palette.gpl, art/tile-00.png .. art/person-23.png\n"},
        {{"import", "art", "new.DAT"}, "wrote new.DAT\n"},
        {{"map-export", "world/MAP.DAT", "src/map"},
         "wrote src/map/tiles.txt, src/map/heights.txt, src/map/persons.txt\n"},
        {{"render", "world/MAP.DAT", "world/_TAMO.DAT", "look.png", "--at", "50,50"}, "wrote look.png\n"},
        {{"map-overview", "world/MAP.DAT", "top.png"}, "wrote top.png\n"},
    };
    for (const report_case_T& c : cases) {
        const tool_result_T result = runTool(c.arguments);
        // A failed command ends the test at once, since later cases and the byte comparisons need
        // its files.
        ASSERT_EQ(result.status, 0) << c.arguments[0] << "\n" << result.err;
        EXPECT_EQ(result.out, c.out) << c.arguments[0];
        EXPECT_EQ(result.err, "") << c.arguments[0];
    }
    // What was imported is what was exported, so the lines named real files.
    EXPECT_EQ(fileBytes("back/MAP.DAT"), fileBytes("world/MAP.DAT"));
    EXPECT_EQ(fileBytes("new.DAT"), fileBytes("world/_TAMO.DAT"));

    // With one exported file gone, the import that worked above has to fail with status 1, print
    // nothing on standard output and not even create its target folder.
    fs::remove("tiled/heights.tsx");
    const tool_result_T failed = runTool({"tiled-import", "tiled/map.tmx", "again"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_FALSE(fs::exists("again"));
}

}  // namespace
