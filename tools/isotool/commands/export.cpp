// isotool export _TAMO.DAT DIR: the palette and every image as PNGs an
// editor can open, with nothing lost. An image becomes an 8-bit indexed PNG
// whose colour table is the file's 256 colours, indices exactly as stored;
// its transparent pixels use the lowest index the image itself never
// paints, marked fully transparent in tRNS (every other entry is opaque).
// An image that paints all 256 indices and still has transparent pixels
// leaves no slot free; it is written as grey + alpha, grey = the index.
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/folder_update.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/manifest.h"
#include "tools/isotool/png/palette_colours.h"

#include "graphics/encoder.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// "tile-03.png", "person-17.png": the file each record is exported to.
std::string recordFileName(int record) {
    char name[32];
    if (record < MAX_TILE) std::snprintf(name, sizeof name, "tile-%02d.png", record);
    else std::snprintf(name, sizeof name, "person-%02d.png", record - MAX_TILE);
    return name;
}

constexpr int SWATCH = 16;      // pixels per side of one palette swatch
constexpr int SWATCH_ROW = 16;  // swatches per line
constexpr int NO_SLOT = -1;

struct exported_T {
    std::vector<byte> png;
    manifest_entry_T entry;
};

using used_T = std::array<bool, 256>;

used_T paintedIndices(const picture_T& picture) {
    used_T used{};
    for (const auto& row : picture) {
        for (int pixel : row) {
            if (pixel != TRANSPARENT) used[pixel] = true;
        }
    }
    return used;
}

// The lowest index no opaque pixel uses, or NO_SLOT when all 256 are painted.
int freeSlot(const used_T& used) {
    const auto slot = std::find(used.begin(), used.end(), false);
    return slot == used.end() ? NO_SLOT : static_cast<int>(slot - used.begin());
}

// The painted indices whose colour other entries share: an editor that
// saves colours loses which entry such a colour was, the manifest keeps it.
std::vector<int> sharedColours(const used_T& used, const std::vector<rgb_T>& colours,
                               const colour_entries_T& entries) {
    std::vector<int> keep;
    for (int index = 0; index < 256; index++) {
        if (used[index] && entries.at(colourKey(colours[index])).size() > 1) keep.push_back(index);
    }
    return keep;
}

// A PNG cannot be 0 pixels wide; the extra column is transparent, and a
// line's trailing transparency is never stored, so nothing changes.
int pngWidth(const picture_T& picture) { return std::max<int>(1, static_cast<int>(picture[0].size())); }

int pixelAt(const picture_T& picture, int x, int y) {
    const auto& row = picture[y];
    return x < static_cast<int>(row.size()) ? row[x] : TRANSPARENT;
}

exported_T exportImage(const std::vector<byte>& block, const std::vector<rgb_T>& colours,
                       const colour_entries_T& entries, int record) {
    const picture_T picture = decodeImage(block.data());
    const int width = pngWidth(picture);
    const int height = static_cast<int>(picture.size());
    const used_T used = paintedIndices(picture);
    const int slot = freeSlot(used);
    exported_T out{
        {}, {recordFileName(record), width, height, FORM_INDEXED, sharedColours(used, colours, entries)}};
    std::vector<byte> samples;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const int pixel = pixelAt(picture, x, y);
            if (slot == NO_SLOT) {
                samples.push_back(static_cast<byte>(pixel == TRANSPARENT ? 0 : pixel));
                samples.push_back(pixel == TRANSPARENT ? 0 : 0xFF);
            } else {
                samples.push_back(static_cast<byte>(pixel == TRANSPARENT ? slot : pixel));
            }
        }
    }
    if (slot == NO_SLOT) {
        out.entry.form = FORM_INDEX_GREY;
        out.png = greyAlphaPng(width, height, samples);
    } else {
        std::vector<byte> alpha(static_cast<std::size_t>(slot) + 1, 0xFF);
        alpha[slot] = 0;
        out.png = indexedPng(width, height, samples, colours, alpha);
    }
    return out;
}

std::vector<byte> paletteSwatch(const std::vector<rgb_T>& colours) {
    const int side = SWATCH * SWATCH_ROW;
    std::vector<byte> indices(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++)
            indices[y * side + x] = static_cast<byte>((y / SWATCH) * SWATCH_ROW + x / SWATCH);
    }
    return indexedPng(side, side, indices, colours, {});
}

std::string gimpPalette(const std::vector<rgb_T>& colours, const std::string& source) {
    std::string text = "GIMP Palette\nName: " + baseName(source) + "\nColumns: 16\n#\n";
    for (std::size_t i = 0; i < colours.size(); i++) {
        char line[64];
        std::snprintf(line, sizeof line, "%3d %3d %3d\tindex %zu\n", colours[i].red, colours[i].green,
                      colours[i].blue, i);
        text += line;
    }
    return text;
}

// The palette must fit a PNG's eight bits exactly, or the export would not
// give the same file back.
void refuseBrightPalette(const graphic_file_T& file, const std::string& path) {
    for (std::size_t i = 0; i < PALETTE_BYTES; i++) {
        if (file.palette[i] > 63) {
            failData(path + ": palette entry " + std::to_string(i / 3) + " holds " +
                     std::to_string(file.palette[i]) +
                     ", above 63; a PNG colour cannot keep it, so the export would not give this file back");
        }
    }
}

// Bytes the pictures cannot carry: import will write the same pictures in
// the encoder's own form, which may differ from this file byte for byte.
void warnAboutForm(const graphic_file_T& file, const std::string& path) {
    if (file.trailing_bytes > 0) {
        warn(path + ": the " + std::to_string(file.trailing_bytes) +
             " bytes after the last record are not exported");
    }
    for (int record = 0; record < GRAPHIC_RECORDS; record++) {
        const auto& block = file.images[record];
        if (encodeImage(decodeImage(block.data())) != block) {
            warn(path + ": " + recordName(record) +
                 " is not stored the way isotool import writes it; the picture "
                 "stays the same, but its bytes will differ after import");
        }
    }
}

}  // namespace

int exportCommand(const arguments_T& arguments) {
    if (arguments.size() != 2) failUsage("export takes a graphic data file and a folder");
    const std::string& source = arguments[0];
    const std::string& folder = arguments[1];
    const graphic_file_T file = readSoundGraphicData(source);
    refuseBrightPalette(file, source);
    warnAboutForm(file, source);
    const std::vector<rgb_T> colours = paletteColours(file.palette);
    const colour_entries_T entries = entriesByColour(file.palette);
    manifest_T manifest;
    manifest.palette = {"palette.png", SWATCH * SWATCH_ROW, SWATCH * SWATCH_ROW, FORM_PALETTE, {}};
    std::vector<output_file_T> files;
    files.push_back({manifest.palette.file, paletteSwatch(colours)});
    files.push_back({"palette.gpl", bytesOfText(gimpPalette(colours, source))});
    for (int record = 0; record < GRAPHIC_RECORDS; record++) {
        exported_T image = exportImage(file.images[record], colours, entries, record);
        manifest.images.push_back(image.entry);
        files.push_back({image.entry.file, std::move(image.png)});
    }
    files.push_back({MANIFEST_NAME, bytesOfText(manifestText(manifest, baseName(source)))});
    writeFilesTogether(folder, files, Efolder_may_be_made, true);
    reportWritten({joinPath(folder, MANIFEST_NAME), joinPath(folder, manifest.palette.file),
                   joinPath(folder, "palette.gpl"),
                   joinPath(folder, manifest.images.front().file) + " .. " +
                       joinPath(folder, manifest.images.back().file)});
    return EXIT_SOUND;
}
