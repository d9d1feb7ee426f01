// check: each kind of problem in a graphic data file or a map, named with
// its place, and the exit status that says whether all files are sound.
#include "tests/isotool/data_builders.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Builds the data anew on each call, so a case may damage its copy. It also serves directly as the
// bytes function of the sound cases.
std::vector<byte> soundData() { return graphicData(variedPictures()); }

// Applies one change to a fresh fixture map and returns its bytes. In set(x, y, part, value), part
// 0 is the tile, 1 the height and 2 the person. A cell takes three bytes and a row 100 cells, so
// (4, 2) starts at (2 * 100 + 4) * 3 = 612.
std::vector<byte> mapWith(const std::function<void(fixture_map_T&)>& change) {
    fixture_map_T map = fixtureMap();
    change(map);
    return map.bytes;
}

struct check_case_T {
    const char* name;
    const char* file_name;
    // A function rather than the bytes themselves, so the file is built when its case runs and not
    // while the table is set up.
    std::function<std::vector<byte>()> bytes;
    // Errors give 1; warnings alone leave it at 0.
    int status;
    // Each text is sought on its own in the output, so their order here does not matter.
    std::vector<const char*> said;
};

// Graphic data is a 768-byte palette followed by records, each a 2-byte length and its stream. The
// offsets in the expected messages follow from that, so they move if a fixture's record sizes
// change. The last three cases use file names that do not tell the kind, which makes the tool
// judge by the contents.
const check_case_T CASES[] = {
    {"sound graphic data", "_TAMO.DAT", soundData, 0, {"sound graphic data file"}},
    {"sound map", "MAP.DAT", [] { return fixtureMap().bytes; }, 0, {"MAP.DAT: sound map"}},
    {"file ends in the palette",
     "_TAMO.DAT",
     [] { return std::vector<byte>(500, 1); },
     1,
     {"the file is 500 bytes and ends inside the palette"}},
    {"file ends in a length",
     "_TAMO.DAT",
     [] {
         std::vector<byte> b = withRecord(testPalette(), 0, {0xFF, 0xFF});
         // Record 0 takes 2 + 2 = 4 bytes, so the cut keeps just the first length byte of record
         // 1, at 772.
         b.resize(768 + 4 + 1);
         return b;
     },
     1,
     {"the file ends at byte 773, inside the 2-byte length of tile image 1 (expected at byte 772 and 773)"}},
    {"file ends in a stream",
     "_TAMO.DAT",
     [] {
         std::vector<byte> b = withRecord(testPalette(), 0, {0x00, 0x01, 0x02, 0xFF, 0xFF});
         // Keeps the length, which says 5, and only the first 2 stream bytes.
         b.resize(768 + 4);
         return b;
     },
     1,
     {"tile image 0 at byte 768: its length says 5 stream bytes, but the file ends after 2"}},
    {"length leaves no room",
     "_TAMO.DAT",
     [] {
         std::vector<byte> b = withRecord(testPalette(), 5, {0xFF, 0xFF});
         const std::size_t at = 768 + 5 * 7;  // after five 7-byte records
         // The low byte comes first: 0xFE, 0xFF reads as 0xFFFE = 65534.
         b[at] = 0xFE;
         b[at + 1] = 0xFF;
         return b;
     },
     1,
     {"tile image 5 at byte 803: its length N = 65534 is too large"}},
    {"stream without end mark",
     "_TAMO.DAT",
     [] {
         // Record 26 is reported as person image 2, so the person images follow 24 tile images.
         // The one 0xFF ends the line but not the image.
         return withRecord(testPalette(), 26, {0x00, 0x02, 0x05, 0x05, 0xFF});
     },
     1,
     {"person image 2, whose stream starts at byte", "the stream ends without its end mark at byte 5"}},
    {"literal run past the stream",
     "_TAMO.DAT",
     [] {
         // The literal asks for 9 pixels and a single byte is left.
         return withRecord(testPalette(), 3, {0x00, 0x09, 0x05});
     },
     1,
     {"tile image 3", "literal run at byte 1 runs past the stream's end"}},
    {"image wider than the screen",
     "_TAMO.DAT",
     [] {
         std::vector<picture_T> pictures = variedPictures();
         pictures[9] = {std::vector<int>(700, 3)};
         return graphicData(pictures);
     },
     1,
     {"tile image 9 at byte", "is 700 columns wide"}},
    {"image wider than 16 bits count",
     "_TAMO.DAT",
     [] {
         // 301 skips of 254 columns (an empty literal between each), then one pixel.
         std::vector<byte> stream;
         for (int i = 0; i < 300; i++) stream.insert(stream.end(), {0xFE, 0x00});
         // 301 * 254 = 76454 columns are skipped, and the pixel makes 76455. The tool must report
         // this full number although it does not fit in 16 bits.
         stream.insert(stream.end(), {0xFE, 0x01, 0x07, 0xFF, 0xFF});
         return withRecord(testPalette(), 10, stream);
     },
     1,
     {"tile image 10 at byte", "is 76455 columns wide"}},
    {"bytes after the last record",
     "_TAMO.DAT",
     [] {
         std::vector<byte> b = soundData();
         b.insert(b.end(), {1, 2, 3});
         return b;
     },
     0,
     {"warning: 3 bytes after the last record", "are never read", "sound graphic data file, 1 warning"}},
    {"palette component above 63",
     "_TAMO.DAT",
     [] {
         std::vector<byte> b = soundData();
         // Entry 40 starts at byte 120 and green is its second component, hence byte 121. The
         // expected 6 is what the low six bits of 70 hold: 70 - 64.
         b[3 * 40 + 1] = 70;
         return b;
     },
     0,
     {"warning: palette entry 40 (at byte 121): green is 70, above 63", "shows as 6"}},
    {"short map",
     "MAP.DAT",
     [] { return std::vector<byte>(29999, 0); },
     1,
     {"the file is 29999 bytes; a map is exactly 30000"}},
    {"long map",
     "MAP.DAT",
     [] {
         std::vector<byte> b = fixtureMap().bytes;
         b.resize(30010);
         return b;
     },
     0,
     {"warning: the file is 30010 bytes; the 10 after the first 30000 are never read"}},
    {"tile above 5",
     "MAP.DAT",
     [] { return mapWith([](fixture_map_T& m) { m.set(4, 2, 0, 7); }); },
     1,
     {"error: cell (4, 2) at byte 612: tile 7, but tiles go from 0 to 5"}},
    {"many tiles above 5",
     "MAP.DAT",
     [] {
         return mapWith([](fixture_map_T& m) {
             // Of the 20 bad cells, 8 are named and the other 12 share one line, which counts as
             // an error too: 8 + 1 = 9.
             for (int x = 0; x < 20; x++) m.set(x, 0, 0, 6);
         });
     },
     1,
     {"cell (7, 0)", "12 more cells with a tile above 5", "9 errors"}},
    {"height above 4",
     "MAP.DAT",
     [] { return mapWith([](fixture_map_T& m) { m.set(0, 1, 1, 9); }); },
     0,
     {"warning: cell (0, 1) at byte 301: height 9, above 4"}},
    {"person above 3",
     "MAP.DAT",
     [] { return mapWith([](fixture_map_T& m) { m.set(99, 99, 2, 4); }); },
     1,
     {"error: cell (99, 99) at byte 29999: person 4, but person bytes are 0 (nobody) to 3"}},
    {"person missing",
     "MAP.DAT",
     [] { return mapWith([](fixture_map_T& m) { m.set(53, 47, 2, 0); }); },
     1,
     {"error: person 3 stands nowhere"}},
    {"person twice",
     "MAP.DAT",
     [] { return mapWith([](fixture_map_T& m) { m.set(10, 5, 2, 2); }); },
     1,
     {"error: person 2 is marked in 2 cells, (10, 5), (45, 52); it stands in the last"}},
    {"unnamed map",
     "world.bin",
     [] { return fixtureMap().bytes; },
     0,
     {"world.bin: read as a map (it fits a map better than graphic data)"}},
    {"unnamed graphic data",
     "art.bin",
     soundData,
     0,
     {"art.bin: read as a graphic data file (it fits graphic data better than a map)"}},
    {"unnamed broken map",
     "world.bin",
     [] { return mapWith([](fixture_map_T& m) { m.set(1, 1, 0, 9); }); },
     1,
     {"read as a map", "tile 9"}},
};

class CheckCase : public testing::TestWithParam<check_case_T> {};

TEST_P(CheckCase, ExplainsAndAnswers) {
    TDataFolder folder;
    // The name matters as well as the bytes, since it can settle which kind of file the tool takes
    // it for.
    folder.write(GetParam().file_name, GetParam().bytes());
    const tool_result_T result = runTool({"check", GetParam().file_name});
    EXPECT_EQ(result.status, GetParam().status) << result.out;
    for (const char* text : GetParam().said)
        EXPECT_NE(result.out.find(text), std::string::npos) << result.out;
}

// GoogleTest allows only letters, digits and underscores in these names, so "tile above 5" becomes
// tile_above_5. Names must also stay unique after that, so two cases must not differ in
// punctuation alone.
INSTANTIATE_TEST_SUITE_P(Isotool, CheckCase, testing::ValuesIn(CASES), [](const auto& case_info) {
    std::string name = case_info.param.name;
    // The cast is needed because isalnum is undefined for negative char values.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(IsotoolCheck, OneUnsoundFileAmongSeveralFailsTheWhole) {
    TDataFolder folder;
    folder.write("MAP.DAT", fixtureMap().bytes);
    folder.write("_TAMO.DAT", std::vector<byte>(10, 0));
    // The unsound file stands before gone.dat, so the last message shows that a failure does not
    // stop the later files from being checked.
    const tool_result_T result = runTool({"check", "MAP.DAT", "_TAMO.DAT", "gone.dat"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("MAP.DAT: sound map"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("_TAMO.DAT: 1 error, 0 warnings"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("gone.dat: cannot open gone.dat"), std::string::npos) << result.out;
}

TEST(IsotoolCheck, ShippedFilesAreSound) {
    const std::string dir = SHIPPED_DATA_DIR;
    // Only MAP.DAT decides the skip; if it is there and _TAMO.DAT is not, the test goes on.
    if (!std::filesystem::exists(dir + "/MAP.DAT")) GTEST_SKIP() << "no shipped data built in " << dir;
    const tool_result_T result = runTool({"check", dir + "/_TAMO.DAT", dir + "/MAP.DAT"});
    EXPECT_EQ(result.status, 0) << result.out;
    // Asks more than the status does, because a file with warnings still exits with 0.
    EXPECT_EQ(result.out.find("warning"), std::string::npos) << result.out;
}

}  // namespace
