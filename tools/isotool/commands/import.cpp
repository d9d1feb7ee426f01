// isotool import DIR _TAMO.DAT: the pictures named in DIR/manifest.txt
// back into a graphic data file. Indices are taken exactly as the PNGs hold
// them where their colour table is the palette, and found by colour where
// an editor wrote colours or its own table (png/import.h); every picture is
// encoded with the engine's own encoder, so an export imported again gives
// back the same bytes.
#include "tools/isotool/png/import.h"
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/manifest.h"

#include "graphics/encoder.h"

#include <stdexcept>

namespace {

std::vector<byte> encodeRecord(const picture_T& picture, const std::string& path) {
    try {
        return encodeImage(picture);
    } catch (const std::length_error&) {
        failData(path + " holds too much for one image record: its stream would pass 65533 bytes");
    }
}

}  // namespace

std::vector<byte> importedRecord(const png_picture_T& png, const manifest_entry_T& entry,
                                 const import_palette_T& palette, const std::string& name) {
    return encodeRecord(pictureOfPng(png, entry, palette, name), name);
}

int importCommand(const arguments_T& arguments) {
    if (arguments.size() != 2) failUsage("import takes a folder and a graphic data file");
    const std::string& folder = arguments[0];
    const std::string& target = arguments[1];
    const manifest_T manifest = readManifest(folder);
    const std::string palette_path = joinPath(folder, manifest.palette.file);
    const import_palette_T palette = paletteOfPng(readPng(palette_path, PALETTE_LIMITS), palette_path);
    graphic_file_T file;
    file.palette = palette.bytes;
    for (const manifest_entry_T& entry : manifest.images) {
        const std::string path = joinPath(folder, entry.file);
        file.images.push_back(importedRecord(readPng(path, IMAGE_LIMITS), entry, palette, path));
    }
    writeFileAtomically(target, graphicDataBytes(file));
    reportWritten({target});
    return EXIT_SOUND;
}
