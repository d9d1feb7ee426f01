// Export then import: the same bytes back, for the shipped file and for
// files that use every corner of the image format; and an edited picture
// comes back with its indices as painted.
#include "tests/isotool/data_builders.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"
#include "tools/isotool/files.h"
#include "tools/isotool/png/io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

constexpr int T_PIXEL = TRANSPARENT;

// The manifest's line for `file`, its fields joined by single spaces.
std::string manifestLine(const std::string& manifest, const std::string& file) {
    std::istringstream lines(manifest);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string field, joined;
        while (fields >> field) joined += (joined.empty() ? "" : " ") + field;
        if (joined.rfind(file + " ", 0) == 0) return joined;
    }
    return {};
}

std::vector<byte> roundTrip(const TDataFolder& folder, const std::vector<byte>& data,
                            tool_result_T* exported = nullptr) {
    folder.write("in.dat", data);
    const tool_result_T out = runTool({"export", "in.dat", "art"});
    EXPECT_EQ(out.status, 0) << out.err;
    if (exported != nullptr) *exported = out;
    const tool_result_T in = runTool({"import", "art", "out.dat"});
    EXPECT_EQ(in.status, 0) << in.err;
    return folder.read("out.dat");
}

TEST(IsotoolRoundTrip, ShippedGraphicDataComesBackByteForByte) {
    const std::string shipped = std::string(SHIPPED_DATA_DIR) + "/_TAMO.DAT";
    if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "no shipped data built at " << shipped;
    TDataFolder folder;
    const std::vector<byte> data = fileBytes(shipped);
    tool_result_T exported;
    EXPECT_EQ(roundTrip(folder, data, &exported), data);
    EXPECT_EQ(exported.err, "");  // nothing in it that the pictures cannot carry
}

TEST(IsotoolRoundTrip, EveryFormOfImageComesBackByteForByte) {
    TDataFolder folder;
    const std::vector<byte> data = graphicData(variedPictures());
    EXPECT_EQ(roundTrip(folder, data), data);
    // The image that paints all 256 indices has no free slot for transparency.
    const std::vector<byte> manifest_bytes = folder.read("art/manifest.txt");
    const std::string manifest(manifest_bytes.begin(), manifest_bytes.end());
    EXPECT_EQ(manifestLine(manifest, "person-23.png"), "person-23.png 16 17 index-grey") << manifest;
    EXPECT_EQ(manifestLine(manifest, "tile-02.png"), "tile-02.png 1 1 indexed") << manifest;
}

// Export and import agree on the limits: the tallest picture a record can
// hold (only empty lines), and a tall one with pixels, come back as they were.
TEST(IsotoolRoundTrip, TallestPicturesComeBackByteForByte) {
    TDataFolder folder;
    std::vector<picture_T> pictures = variedPictures();
    pictures[12] = picture_T(32766);
    pictures[30] = picture_T(32002);
    pictures[30].back() = {T_PIXEL, 7, 8};
    const std::vector<byte> data = graphicData(pictures);
    EXPECT_EQ(roundTrip(folder, data), data);
}

TEST(IsotoolRoundTrip, ExportedImageIsIndexedWithItsFreeSlotTransparent) {
    TDataFolder folder;
    std::vector<picture_T> pictures = variedPictures();
    pictures[6] = {{0, 1, TRANSPARENT}, {3, TRANSPARENT, 0}};  // index 2 is the lowest unused
    folder.write("in.dat", graphicData(pictures));
    ASSERT_EQ(runTool({"export", "in.dat", "art"}).status, 0);
    const png_picture_T png = pngFile(folder.path() + "/art/tile-06.png");
    ASSERT_EQ(png.form, Epng_indexed);
    EXPECT_EQ(png.palette.size(), 256U);
    EXPECT_EQ(png.samples, (std::vector<byte>{0, 1, 2, 3, 2, 0}));
    for (std::size_t i = 0; i < png.palette_alpha.size(); i++)
        EXPECT_EQ(png.palette_alpha[i], i == 2 ? 0 : 255) << i;
    // The colour table is the file's palette, widened to eight bits as the window shows it.
    const std::vector<byte> palette = testPalette();
    EXPECT_EQ(png.palette[63], (rgb_T{static_cast<byte>((palette[189] << 2) | (palette[189] >> 4)),
                                      static_cast<byte>((palette[190] << 2) | (palette[190] >> 4)),
                                      static_cast<byte>((palette[191] << 2) | (palette[191] >> 4))}));
}

// The worked example of docs/DATA.md: replace the player's images.
TEST(IsotoolRoundTrip, PaintedImageIsImportedWithItsIndices) {
    TDataFolder folder;
    const std::vector<byte> palette = testPalette();
    folder.write("in.dat", graphicData(variedPictures(), palette));
    ASSERT_EQ(runTool({"export", "in.dat", "art"}).status, 0);
    const png_picture_T exported = pngFile(folder.path() + "/art/person-00.png");
    // A 3 x 2 figure: index 200 everywhere but one transparent pixel (slot 0).
    std::vector<byte> alpha = {0};
    writeFileAtomically(folder.path() + "/art/person-00.png",
                        indexedPng(3, 2, {200, 0, 200, 200, 200, 255}, exported.palette, alpha));
    ASSERT_EQ(runTool({"import", "art", "out.dat"}).status, 0);
    const std::vector<byte> out = folder.read("out.dat");
    const std::vector<byte> expected_block = encodeImage({{200, TRANSPARENT, 200}, {200, 200, 255}});
    std::size_t offset = 768;
    for (int record = 0; record < 24; record++) offset += 2 + readLe16(&out[offset]);
    EXPECT_EQ(std::vector<byte>(out.begin() + static_cast<long>(offset),
                                out.begin() + static_cast<long>(offset + expected_block.size())),
              expected_block);
    EXPECT_EQ(std::vector<byte>(out.begin(), out.begin() + 768), palette);
}

TEST(IsotoolRoundTrip, ExportRefusesWhatItCouldNotGiveBack) {
    TDataFolder folder;
    std::vector<byte> palette = testPalette();
    palette[30] = 64;
    folder.write("bright.dat", graphicData(variedPictures(), palette));
    folder.write("short.dat", std::vector<byte>(900, 0));
    const tool_result_T bright = runTool({"export", "bright.dat", "a"});
    EXPECT_EQ(bright.status, 1);
    EXPECT_NE(bright.err.find("palette entry 10 holds 64, above 63"), std::string::npos) << bright.err;
    const tool_result_T shortened = runTool({"export", "short.dat", "b"});
    EXPECT_EQ(shortened.status, 1);
    EXPECT_NE(shortened.err.find("ends"), std::string::npos) << shortened.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/a"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/b"));
}

TEST(IsotoolRoundTrip, ExportWarnsWhereTheBytesWillDiffer) {
    TDataFolder folder;
    // A sound stream in a form the encoder never writes: a trailing skip.
    std::vector<byte> data = withRecord(testPalette(), 30, {0x00, 0x01, 0x07, 0x05, 0xFF, 0xFF});
    data.push_back(0xAB);
    folder.write("odd.dat", data);
    const tool_result_T result = runTool({"export", "odd.dat", "art"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find("person image 6 is not stored the way isotool import writes it"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("the 1 bytes after the last record are not exported"), std::string::npos)
        << result.err;
}

}  // namespace
