// Import refuses what would not keep the palette indices exact, says why,
// and leaves no output file behind.
#include "tests/isotool/data_builders.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"
#include "tools/isotool/files.h"
#include "tools/isotool/png_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

struct refusal_T {
    const char* name;
    std::function<void(const std::string& art)> spoil;
    const char* message;
};

std::vector<rgb_T> exportedColours(const std::string& art) { return readPng(art + "/palette.png").palette; }

void replaceManifest(const std::string& art, const std::string& from, const std::string& to) {
    std::vector<byte> bytes = readWholeFile(art + "/manifest.txt");
    std::string text(bytes.begin(), bytes.end());
    text.replace(text.find(from), from.size(), to);
    writeTextAtomically(art + "/manifest.txt", text);
}

const refusal_T REFUSALS[] = {
    {"rgb picture",
     [](const std::string& art) {
         writeFileAtomically(art + "/tile-03.png", rgbPng(2, 1, {1, 2, 3, 4, 5, 6}));
     },
     "tile-03.png is an RGB picture: its pixels are colours, not palette indices"},
    {"grey picture said to be indexed",
     [](const std::string& art) {
         writeFileAtomically(art + "/tile-04.png", greyAlphaPng(1, 1, {9, 255}));
     },
     "tile-04.png is a greyscale picture, and manifest.txt says \"indexed\""},
    {"partly transparent pixel",
     [](const std::string& art) {
         writeFileAtomically(art + "/tile-05.png",
                             indexedPng(2, 1, {1, 3}, exportedColours(art), {255, 255, 255, 128}));
     },
     "tile-05.png pixel (1, 0) is partly transparent (alpha 128)"},
    {"colour table moved by an editor",
     [](const std::string& art) {
         std::vector<rgb_T> moved = exportedColours(art);
         std::swap(moved[0], moved[7]);
         writeFileAtomically(art + "/person-02.png", indexedPng(1, 1, {7}, moved, {}));
     },
     "person-02.png pixel (0, 0) has index 7, which this PNG shows as"},
    {"palette of 16 colours",
     [](const std::string& art) {
         const std::vector<rgb_T> colours = exportedColours(art);
         writeFileAtomically(
             art + "/palette.png",
             indexedPng(1, 1, {0}, std::vector<rgb_T>(colours.begin(), colours.begin() + 16), {}));
     },
     "palette.png must be an indexed PNG with a colour table of 256 entries, one per palette index; it has "
     "16 entries"},
    {"picture wider than the screen",
     [](const std::string& art) {
         writeFileAtomically(art + "/tile-07.png",
                             indexedPng(641, 1, std::vector<byte>(641, 4), exportedColours(art), {}));
     },
     "tile-07.png paints 641 columns"},
    {"missing picture", [](const std::string& art) { std::filesystem::remove(art + "/person-09.png"); },
     "cannot open art/person-09.png"},
    {"not a PNG", [](const std::string& art) { writeTextAtomically(art + "/tile-00.png", "GIF89a"); },
     "art/tile-00.png is not a PNG file"},
    {"manifest without its palette line",
     [](const std::string& art) { replaceManifest(art, "palette.png        256    256   palette\n", ""); },
     "the form of tile-00.png is \"indexed\", expected \"palette\" on the first line"},
    {"manifest one record short",
     [](const std::string& art) { replaceManifest(art, "person-23.png", "# person-23.png"); },
     "names 48 files; it needs the palette and 48 records"},
    {"manifest missing", [](const std::string& art) { std::filesystem::remove(art + "/manifest.txt"); },
     "cannot open art/manifest.txt"},
};

class ImportRefusal : public testing::TestWithParam<refusal_T> {};

TEST_P(ImportRefusal, SaysWhyAndWritesNothing) {
    TDataFolder folder;
    folder.write("in.dat", graphicData(variedPictures()));
    ASSERT_EQ(runTool({"export", "in.dat", "art"}).status, 0);
    GetParam().spoil(folder.path() + "/art");
    const tool_result_T result = runTool({"import", "art", "out.dat"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/out.dat"));
    EXPECT_EQ(temporaryFilesIn(folder.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Isotool, ImportRefusal, testing::ValuesIn(REFUSALS), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(IsotoolImport, FailureKeepsTheFileThatWasThere) {
    TDataFolder folder;
    folder.write("in.dat", graphicData(variedPictures()));
    ASSERT_EQ(runTool({"export", "in.dat", "art"}).status, 0);
    writeFileAtomically(folder.path() + "/art/tile-01.png", rgbPng(1, 1, {0, 0, 0}));
    folder.write("out.dat", {1, 2, 3});
    EXPECT_EQ(runTool({"import", "art", "out.dat"}).status, 1);
    EXPECT_EQ(folder.read("out.dat"), (std::vector<byte>{1, 2, 3}));
}

}  // namespace
