// Import takes what common editors write, not only what export wrote: the
// pictures ImageMagick saves (its own colour-table order, duplicate colours
// merged, or plain RGBA), pictures of colours with a palette that holds a
// colour twice, and an edit made in the editor.
#include "tests/isotool/data_builders.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"
#include "tools/isotool/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string shippedData() { return std::string(SHIPPED_DATA_DIR) + "/_TAMO.DAT"; }

// Runs ImageMagick's convert over every PNG of a folder: `convert F OPTIONS OUT:F`.
void convertAll(const std::string& folder, const std::string& options, const std::string& out = "") {
    const std::string command = "cd '" + folder + "' && for f in *.png; do convert \"$f\" " + options + " " +
                                out + "\"$f\" || exit 1; done";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

struct editor_case_T {
    const char* name;
    const char* options;
    const char* out;
};

// The shipped file, and one with every corner of the format (an image that
// paints all 256 indices, saved as index-grey; one without pixels; one as
// wide as the screen).
TEST(IsotoolImportFromEditors, ImageMagickSavesComeBackByteForByte) {
    ASSERT_EQ(std::system("convert -version >/dev/null"), 0)
        << "ImageMagick (tools/install-deps.sh) is missing";
    const editor_case_T cases[] = {
        {"saved again", "", ""},          // its own table order, the duplicate blacks merged, 4-bit
        {"saved as RGBA", "", "PNG32:"},  // colours, no table at all
        {"saved as RGB with alpha, 16 bits", "-depth 16", "PNG64:"},
    };
    TDataFolder folder;
    folder.write("shipped.dat", fileBytes(shippedData()));
    folder.write("varied.dat", graphicData(variedPictures()));
    for (const char* data : {"shipped.dat", "varied.dat"}) {
        for (const editor_case_T& c : cases) {
            fs::remove_all(folder.path() + "/art");
            ASSERT_EQ(runTool({"export", data, "art"}).status, 0);
            convertAll(folder.path() + "/art", c.options, c.out);
            const tool_result_T imported = runTool({"import", "art", "out.dat"});
            ASSERT_EQ(imported.status, 0) << data << ", " << c.name << ": " << imported.err;
            EXPECT_TRUE(folder.read("out.dat") == folder.read(data)) << data << ", " << c.name;
        }
    }
}

TEST(IsotoolImportFromEditors, AnImageMagickEditIsImportedAsPainted) {
    TDataFolder folder;
    ASSERT_EQ(runTool({"export", shippedData(), "art"}).status, 0);
    // Lumeth (person 2) faces the other way in his first picture: a mirror image.
    ASSERT_EQ(std::system(("convert '" + folder.path() + "/art/person-08.png' -flop '" + folder.path() +
                           "/art/person-08.png'")
                              .c_str()),
              0);
    ASSERT_EQ(runTool({"import", "art", "out.dat"}).status, 0);
    const std::vector<byte> out = folder.read("out.dat");
    const std::vector<byte> shipped = fileBytes(shippedData());
    auto record = [](const std::vector<byte>& file, int wanted) {
        std::size_t offset = 768;
        for (int r = 0; r < wanted; r++) offset += 2 + readLe16(&file[offset]);
        return std::vector<byte>(file.begin() + static_cast<long>(offset),
                                 file.begin() + static_cast<long>(offset + 2 + readLe16(&file[offset])));
    };
    picture_T mirrored = decodeImage(record(shipped, 32).data());
    for (auto& row : mirrored) std::reverse(row.begin(), row.end());
    EXPECT_EQ(record(out, 32), encodeImage(mirrored));
    for (int r = 0; r < 48; r++) {
        if (r != 32) {
            EXPECT_EQ(record(out, r), record(shipped, r)) << r;
        }
    }
}

// A palette that holds some colours twice (entry 200 is entry 7's colour,
// 201 is 90's): pictures that paint either entry of a pair still come back
// exactly, whatever form they are saved in, because the manifest keeps
// which entry each picture painted.
TEST(IsotoolImportFromEditors, ColoursThePaletteHoldsTwiceComeBackAsTheirEntries) {
    std::vector<byte> palette = testPalette();
    for (int k = 0; k < 3; k++) {
        palette[200 * 3 + k] = palette[7 * 3 + k];
        palette[201 * 3 + k] = palette[90 * 3 + k];
    }
    std::vector<picture_T> pictures(48, picture_T{{1, 2, TRANSPARENT, 3}});
    pictures[4] = {{7, 7, TRANSPARENT}, {201, 5}};
    pictures[30] = {{200, TRANSPARENT, 200}, {90, 6}};
    TDataFolder folder;
    const std::vector<byte> data = graphicData(pictures, palette);
    folder.write("in.dat", data);
    ASSERT_EQ(runTool({"export", "in.dat", "art"}).status, 0);
    const std::vector<byte> manifest = folder.read("art/manifest.txt");
    const std::string text(manifest.begin(), manifest.end());
    EXPECT_NE(text.find("tile-04.png          2      2   indexed   keep 7 201\n"), std::string::npos) << text;
    EXPECT_NE(text.find("person-06.png        3      2   indexed   keep 90 200\n"), std::string::npos)
        << text;
    // Every picture as colours with alpha, written by isotool's own writer.
    for (const char* name : {"tile-04.png", "person-06.png"}) {
        const std::string path = folder.path() + "/art/" + name;
        const png_picture_T png = pngFile(path);
        std::vector<byte> rgba;
        for (byte index : png.samples) {
            const rgb_T c = png.palette[index];
            rgba.insert(rgba.end(), {c.red, c.green, c.blue, png.palette_alpha[index]});
        }
        writeFileAtomically(path, rgbaPng(png.width, png.height, rgba));
    }
    const tool_result_T imported = runTool({"import", "art", "out.dat"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(folder.read("out.dat"), data);
}

}  // namespace
