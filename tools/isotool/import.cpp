// isotool import DIR _TAMO.DAT: the pictures named in DIR/manifest.txt
// back into a graphic data file. Indices are taken exactly as the PNGs hold
// them and encoded with the engine's own encoder, so an export imported
// again gives back the same bytes. The palette comes from palette.png's
// colour table; every image must show its indices in those same colours,
// or an editor has moved colour-table entries and the indices no longer
// mean what the picture shows.
#include "tools/isotool/files.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/manifest.h"
#include "tools/isotool/palette_colours.h"
#include "tools/isotool/tool.h"

#include "graphics/encoder.h"
#include "graphics/image.h"

#include <stdexcept>

namespace {

// These are the only two alpha values an image pixel may have; pixelOf refuses those between.
constexpr byte OPAQUE = 0xFF;
constexpr byte CLEAR = 0x00;

std::string pixelName(const std::string& path, int x, int y) {
    return path + " pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Turns the colour table, not the pixels, into the stored palette: 256 entries of three components
// make 768 bytes. The position in the table is the palette index, so a shorter table is refused
// rather than padded.
std::vector<byte> readPalette(const std::string& path) {
    const png_picture_T picture = readPng(path);
    if (picture.form != PNG_INDEXED || picture.palette.size() != 256) {
        failData(
            path +
            " must be an indexed PNG with a colour table of 256 entries, one per palette index; it has " +
            (picture.form == PNG_INDEXED ? std::to_string(picture.palette.size()) + " entries" : "none"));
    }
    std::vector<byte> palette;
    // Each component is brought to six bits, the range 0 to 63 that the data file stores.
    for (const rgb_T& c : picture.palette)
        palette.insert(palette.end(), {sixBitsOf(c.red), sixBitsOf(c.green), sixBitsOf(c.blue)});
    return palette;
}

// Alpha is looked at first, so a fully transparent pixel gives TRANSPARENT whatever its index or
// grey value is.
int pixelOf(byte index, byte alpha, const std::string& where) {
    if (alpha == CLEAR) return TRANSPARENT;
    if (alpha == OPAQUE) return index;
    failData(where + " is partly transparent (alpha " + std::to_string(alpha) +
             "); an image pixel is either a palette colour or fully transparent");
}

void checkColour(const png_picture_T& png, int index, const std::vector<rgb_T>& colours,
                 const std::string& where) {
    const rgb_T shown = png.palette[index];
    const rgb_T meant = colours[index];
    // Compared after sixBitsOf, because only those bits are stored: a difference that disappears
    // in the conversion changes nothing in the game file and is let through.
    if (sixBitsOf(shown.red) == sixBitsOf(meant.red) && sixBitsOf(shown.green) == sixBitsOf(meant.green) &&
        sixBitsOf(shown.blue) == sixBitsOf(meant.blue)) {
        return;
    }
    failData(where + " has index " + std::to_string(index) + ", which this PNG shows as " +
             describeColour(shown) + " but palette.png holds as " + describeColour(meant) +
             ". Import keeps indices as they stand, so the "
             "picture would change colour. If your editor reordered the colour table, keep its order (see "
             "docs/DATA.md); if you changed the palette on purpose, change palette.png the same way");
}

picture_T indexedPicture(const png_picture_T& png, const std::vector<rgb_T>& colours,
                         const std::string& path) {
    picture_T picture(static_cast<std::size_t>(png.height),
                      std::vector<int>(static_cast<std::size_t>(png.width)));
    // One flag per table entry, so each colour is compared once and not for every pixel. The error
    // then names the first pixel, row by row, that uses the wrong colour.
    std::vector<bool> checked(png.palette.size(), false);
    for (int y = 0; y < png.height; y++) {
        for (int x = 0; x < png.width; x++) {
            // Samples lie row by row, one byte per pixel: in a picture 10 wide, pixel (3, 2) is
            // sample 23.
            const byte index = png.samples[static_cast<std::size_t>(y) * png.width + x];
            // Must come before the index is used on palette_alpha and, in checkColour, on the
            // colour table.
            if (index >= png.palette.size())
                failData(pixelName(path, x, y) + " has index " + std::to_string(index) +
                         ", past the PNG's colour table");
            const int pixel = pixelOf(index, png.palette_alpha[index], pixelName(path, x, y));
            // A transparent pixel shows no colour, so its table entry may differ from palette.png
            // without harm.
            if (pixel != TRANSPARENT && !checked[index]) {
                checkColour(png, index, colours, pixelName(path, x, y));
                checked[index] = true;
            }
            picture[y][x] = pixel;
        }
    }
    return picture;
}

// The grey value itself is taken as the palette index. Such a picture has no colour table, so
// there is nothing to compare with palette.png.
picture_T greyPicture(const png_picture_T& png, const std::string& path) {
    picture_T picture(static_cast<std::size_t>(png.height),
                      std::vector<int>(static_cast<std::size_t>(png.width)));
    for (int y = 0; y < png.height; y++) {
        for (int x = 0; x < png.width; x++) {
            // Two bytes per pixel, grey and then alpha: in a picture 10 wide, pixel (3, 1) has its
            // grey at 26 and its alpha at 27.
            const std::size_t at = (static_cast<std::size_t>(y) * png.width + x) * 2;
            picture[y][x] = pixelOf(png.samples[at], png.samples[at + 1], pixelName(path, x, y));
        }
    }
    return picture;
}

// Settles which PNG forms may stand for indices before any pixel is read, then hands over to the
// reader for that form.
picture_T readPicture(const std::string& path, const manifest_entry_T& entry,
                      const std::vector<rgb_T>& colours) {
    const png_picture_T png = readPng(path);
    if (png.form == PNG_COLOUR) {
        failData(
            path +
            " is an RGB picture: its pixels are colours, not palette indices, and a colour can match "
            "several palette entries or none. Save it as an indexed PNG with the palette of palette.gpl");
    }
    // Greys count as indices only where the manifest says so; an ordinary greyscale save would
    // otherwise import as unrelated colours.
    if (png.form == PNG_GREY && entry.form != FORM_INDEX_GREY) {
        failData(path + " is a greyscale picture, and manifest.txt says \"" + entry.form +
                 "\": its greys are not "
                 "palette indices. Save it as an indexed PNG with the palette of palette.gpl");
    }
    // An indexed PNG is accepted whatever form the manifest gives, since its indices are checked
    // against the palette's colours.
    return png.form == PNG_GREY ? greyPicture(png, path) : indexedPicture(png, colours, path);
}

// The encoder signals an overlong stream with std::length_error and does not know the file, so the
// error is turned into a tool failure that names the picture.
std::vector<byte> encodeRecord(const picture_T& picture, const std::string& path) {
    try {
        return encodeImage(picture);
    } catch (const std::length_error&) {
        failData(path + " holds too much for one image record: its stream would pass 65533 bytes");
    }
}

}  // namespace

// Reads, checks and encodes everything in memory and writes last, so a bad picture ends the
// command with the target file untouched.
int importCommand(const arguments_T& arguments) {
    if (arguments.size() != 2) failUsage("import takes a folder and a graphic data file");
    const std::string& folder = arguments[0];
    const std::string& target = arguments[1];
    const manifest_T manifest = readManifest(folder);
    graphic_file_T file;
    // The palette comes before the images, because each indexed picture is checked against its
    // colours.
    file.palette = readPalette(joinPath(folder, manifest.palette.file));
    const std::vector<rgb_T> colours = paletteColours(file.palette);
    // The manifest's order becomes the record order in the file, tiles first and then persons,
    // since graphicDataBytes joins the images as they were added.
    for (int record = 0; record < RECORDS; record++) {
        const manifest_entry_T& entry = manifest.images[record];
        const std::string path = joinPath(folder, entry.file);
        file.images.push_back(encodeRecord(readPicture(path, entry, colours), path));
        word width = 0;
        // The width is taken from the encoded stream, as a reader of the file would find it, not
        // from the PNG's own width. Adding 2 skips the record's length bytes.
        checkImageStream(file.images.back().data() + 2, readLe16(file.images.back().data()), &width);
        if (width > SCREEN_COLUMNS) {
            failData(path + " paints " + std::to_string(width) +
                     " columns; no image may be wider than the "
                     "screen's 640 columns");
        }
    }
    writeFileAtomically(target, graphicDataBytes(file));
    return EXIT_SOUND;
}
