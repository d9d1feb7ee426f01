// Import refuses what would not give exact palette indices, and what no
// picture of the file can be, says why, and leaves no output file behind.
#include "tests/isotool/data_builders.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"
#include "tools/isotool/files.h"
#include "tools/isotool/png/io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace {

struct refusal_T {
    const char* name;
    std::function<void(const std::string& art)> spoil;
    const char* message;
};

std::vector<rgb_T> exportedColours(const std::string& art) { return pngFile(art + "/palette.png").palette; }

void replaceManifest(const std::string& art, const std::string& from, const std::string& to) {
    std::vector<byte> bytes = fileBytes(art + "/manifest.txt");
    std::string text(bytes.begin(), bytes.end());
    text.replace(text.find(from), from.size(), to);
    writeTextAtomically(art + "/manifest.txt", text);
}

std::vector<byte> swatchWith(const std::string& art, int entry, const rgb_T& colour) {
    const png_picture_T swatch = pngFile(art + "/palette.png");
    std::vector<rgb_T> colours = swatch.palette;
    colours[entry] = colour;
    return indexedPng(256, 256, swatch.samples, colours, {});
}

const refusal_T REFUSALS[] = {
    {"colour the palette does not hold",
     [](const std::string& art) {
         writeFileAtomically(art + "/tile-03.png", rgbPng(2, 1, {1, 2, 3, 4, 5, 6}));
     },
     "tile-03.png pixel (0, 0) is #010203 (0, 0, 1), a colour palette.png does not hold"},
    {"colour two palette entries share",
     [](const std::string& art) {
         const rgb_T seventh = exportedColours(art)[7];
         writeFileAtomically(art + "/palette.png", swatchWith(art, 200, seventh));
         writeFileAtomically(art + "/tile-08.png", rgbPng(1, 1, {seventh.red, seventh.green, seventh.blue}));
     },
     "tile-08.png pixel (0, 0) is #1c008e (7, 0, 35), which palette.png holds at 2 entries (7, 200)"},
    {"partly transparent pixel",
     [](const std::string& art) {
         writeFileAtomically(art + "/tile-05.png",
                             indexedPng(2, 1, {1, 3}, exportedColours(art), {255, 255, 255, 128}));
     },
     "tile-05.png pixel (1, 0) is partly transparent (alpha 128)"},
    {"index-grey picture painted in colour",
     [](const std::string& art) {
         writeFileAtomically(art + "/person-23.png", rgbPng(2, 1, {9, 9, 9, 9, 9, 10}));
     },
     "person-23.png pixel (1, 0) is #09090a (2, 2, 2), and manifest.txt says \"index-grey\""},
    {"palette of 16 colours",
     [](const std::string& art) {
         const std::vector<rgb_T> colours = exportedColours(art);
         writeFileAtomically(
             art + "/palette.png",
             indexedPng(1, 1, {0}, std::vector<rgb_T>(colours.begin(), colours.begin() + 16), {}));
     },
     "palette.png must be the 256 x 256 swatch that isotool export writes"},
    {"swatch square of two colours",
     [](const std::string& art) {
         png_picture_T swatch = pngFile(art + "/palette.png");
         swatch.samples[20 * 256 + 37] = 0;  // entry 18's square: x 32..47, y 16..31
         writeFileAtomically(art + "/palette.png", indexedPng(256, 256, swatch.samples, swatch.palette, {}));
     },
     "palette.png square of palette entry 18 (x 32..47, y 16..31) is not one opaque colour"},
    {"picture wider than the screen",
     [](const std::string& art) {
         writeFileAtomically(art + "/tile-07.png",
                             indexedPng(641, 1, std::vector<byte>(641, 4), exportedColours(art), {}));
     },
     "tile-07.png is 641 pixels wide, wider than 640 columns"},
    {"picture taller than a record holds",
     [](const std::string& art) {
         writeFileAtomically(art + "/tile-09.png", indexedPng(1, 32767, std::vector<byte>(32767, 4),
                                                              exportedColours(art), {255, 255, 255, 255, 0}));
     },
     "tile-09.png is 32767 lines high, taller than 32766 lines"},
    {"picture too much for a record",
     [](const std::string& art) {
         std::vector<byte> noise(640 * 120);
         for (std::size_t i = 0; i < noise.size(); i++) noise[i] = static_cast<byte>(1 + i % 200);
         writeFileAtomically(art + "/tile-10.png", indexedPng(640, 120, noise, exportedColours(art), {}));
     },
     "tile-10.png holds too much for one image record"},
    {"file longer than its picture can need",
     [](const std::string& art) {
         std::vector<byte> png = indexedPng(1, 1, {4}, exportedColours(art), {});
         png.resize(png.size() + (5 << 20), 0);
         writeFileAtomically(art + "/tile-11.png", png);
     },
     "more than a PNG of 1 x 1 pixels can need"},
    {"named pipe for a picture",
     [](const std::string& art) {
         std::filesystem::remove(art + "/person-01.png");
         ASSERT_EQ(::mkfifo((art + "/person-01.png").c_str(), 0600), 0);
     },
     "art/person-01.png: it is a named pipe, and isotool reads only regular files"},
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
    {"manifest keeping no palette index",
     [](const std::string& art) { replaceManifest(art, "   indexed\n", "   indexed   keep 300\n"); },
     "\"300\" is no palette index (0 to 255)"},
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

INSTANTIATE_TEST_SUITE_P(Isotool, ImportRefusal, testing::ValuesIn(REFUSALS), [](const auto& case_info) {
    std::string name = case_info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(IsotoolImport, FailureKeepsTheFileThatWasThere) {
    TDataFolder folder;
    folder.write("in.dat", graphicData(variedPictures()));
    ASSERT_EQ(runTool({"export", "in.dat", "art"}).status, 0);
    writeFileAtomically(folder.path() + "/art/tile-01.png", rgbPng(1, 1, {1, 2, 3}));
    folder.write("out.dat", {1, 2, 3});
    EXPECT_EQ(runTool({"import", "art", "out.dat"}).status, 1);
    EXPECT_EQ(folder.read("out.dat"), (std::vector<byte>{1, 2, 3}));
}

}  // namespace
