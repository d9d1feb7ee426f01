// One picture's pixels as palette indices: by index where its colour table
// is the palette, by colour everywhere else (see png/import.h).
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/png/import.h"
#include "tools/isotool/tool.h"

#include <algorithm>

namespace {

constexpr byte OPAQUE = 0xFF;
constexpr byte CLEAR = 0x00;
constexpr std::size_t LISTED_ENTRIES = 8;

std::string pixelName(const std::string& name, int x, int y) {
    return name + " pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Whether an opaque pixel is painted; failData for the alphas between.
bool painted(const png_pixel_T& pixel, const std::string& where) {
    // Comes first because a pixel past the table has no entry to take an alpha or colour from.
    if (!pixel.in_table) {
        failData(where + " has index " + std::to_string(pixel.index) + ", past the PNG's colour table");
    }
    if (pixel.alpha == CLEAR) return false;
    if (pixel.alpha == OPAQUE) return true;
    failData(where + " is partly transparent (alpha " + std::to_string(pixel.alpha) +
             "); an image pixel is either a palette colour or fully transparent (turn off anti-aliasing "
             "and soft edges)");
}

// Whether the picture's indices can be taken as they stand: every entry
// of the colour table that a pixel paints shows the palette's colour of
// its own index (as in what export wrote, whatever else the table holds).
bool paintsAsThePalette(const png_picture_T& png, const import_palette_T& palette) {
    // Marks the table entries that pixels use, so that the comparison runs once per entry and not
    // once per pixel. Meant for an indexed PNG, whose samples are table indices.
    std::vector<bool> used(png.palette.size(), false);
    for (byte index : png.samples) {
        // An index past the table is passed over here; painted() refuses it later and names the
        // pixel.
        if (index < used.size()) used[index] = true;
    }
    for (std::size_t i = 0; i < used.size(); i++) {
        // An unused entry may hold any colour, and so may a fully transparent one, since its
        // pixels become TRANSPARENT. If pixels use only entries 3 and 7, just those two must match
        // the palette's 3 and 7.
        if (!used[i] || png.palette_alpha[i] == CLEAR) continue;
        if (i >= palette.colours.size() || colourKey(png.palette[i]) != colourKey(palette.colours[i]))
            return false;
    }
    return true;
}

// A colour shared by 11 entries lists eight of them and " and 3 more".
std::string entryList(const std::vector<int>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size() && i < LISTED_ENTRIES; i++)
        text += (i == 0 ? "" : ", ") + std::to_string(entries[i]);
    if (entries.size() > LISTED_ENTRIES)
        text += " and " + std::to_string(entries.size() - LISTED_ENTRIES) + " more";
    return text;
}

// Serves only the message about an unknown colour; the result never ends up in a picture. On a tie
// the lowest index wins, because a later entry must be strictly nearer.
int nearestEntry(const rgb_T& colour, const import_palette_T& palette) {
    // Distances are taken between six-bit values, the scale of palette.bytes. The largest
    // possible, 3 * 63 * 63 = 11907, is far within an int.
    const int red = sixBitsOf(colour.red), green = sixBitsOf(colour.green), blue = sixBitsOf(colour.blue);
    // A distance of -1 means no entry has been looked at yet, so the first one is taken whatever
    // its distance.
    int best = 0, best_distance = -1;
    for (int i = 0; i < static_cast<int>(palette.colours.size()); i++) {
        const byte* p = &palette.bytes[static_cast<std::size_t>(i) * 3];
        const int distance =
            (p[0] - red) * (p[0] - red) + (p[1] - green) * (p[1] - green) + (p[2] - blue) * (p[2] - blue);
        if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

// The one palette entry a colour stands for.
int entryOfColour(const rgb_T& colour, const manifest_entry_T& entry, const import_palette_T& palette,
                  const std::string& where) {
    // Only an exact match counts: a colour that is slightly off is refused with the nearest entry
    // as a hint, and is not rounded to it.
    const auto found = palette.entries.find(colourKey(colour));
    if (found == palette.entries.end()) {
        const int nearest = nearestEntry(colour, palette);
        failData(where + " is " + describeColour(colour) +
                 ", a colour palette.png does not hold (the nearest is " + "palette entry " +
                 std::to_string(nearest) + ", " + describeColour(palette.colours[nearest]) +
                 "). Paint only with the palette's colours (palette.gpl), without anti-aliasing");
    }
    const std::vector<int>& entries = found->second;
    // A colour with one entry needs no help from the manifest, so "keep" is not consulted.
    if (entries.size() == 1) return entries[0];
    std::vector<int> kept;
    // Narrows the sharing entries to those in the manifest's keep list. For a colour at entries 12
    // and 149, "keep 149" gives 149; if the list names both or neither, the picture is refused.
    // Going through the entries, not the list, makes a number repeated in the manifest count once.
    for (int index : entries) {
        if (std::find(entry.keep.begin(), entry.keep.end(), index) != entry.keep.end()) kept.push_back(index);
    }
    if (kept.size() == 1) return kept[0];
    failData(
        where + " is " + describeColour(colour) + ", which palette.png holds at " +
        std::to_string(entries.size()) + " entries (" + entryList(entries) +
        "), and a picture of colours cannot say which one it is. Paint it with a colour the palette holds "
        "once, or keep the picture indexed with palette.gpl's colours in their order (see docs/DATA.md)");
}

// Rows come first: picture[y][x]. The colour table has been compared with the palette by now, but
// painted() is still needed for each pixel, to find transparency, partial alphas and indices past
// the table.
picture_T byIndex(const png_picture_T& png, const std::string& name) {
    picture_T picture(static_cast<std::size_t>(png.height),
                      std::vector<int>(static_cast<std::size_t>(png.width)));
    for (int y = 0; y < png.height; y++) {
        for (int x = 0; x < png.width; x++) {
            const png_pixel_T pixel = pixelAt(png, x, y);
            picture[y][x] = painted(pixel, pixelName(name, x, y)) ? pixel.index : TRANSPARENT;
        }
    }
    return picture;
}

// The grey level is the index, whatever form an editor saved the greys in
// (a grey picture, or colours or a colour table that hold only greys).
picture_T byGreyIndex(const png_picture_T& png, const std::string& name) {
    picture_T picture(static_cast<std::size_t>(png.height),
                      std::vector<int>(static_cast<std::size_t>(png.width)));
    for (int y = 0; y < png.height; y++) {
        for (int x = 0; x < png.width; x++) {
            const png_pixel_T pixel = pixelAt(png, x, y);
            if (!painted(pixel, pixelName(name, x, y))) {
                picture[y][x] = TRANSPARENT;
                continue;
            }
            const rgb_T c = pixel.colour;
            // Equal components make a grey, and any one of them is then the index: (149, 149, 149)
            // is entry 149, whatever colour the palette has there. No palette lookup takes place.
            if (c.red != c.green || c.green != c.blue) {
                failData(
                    pixelName(name, x, y) + " is " + describeColour(c) +
                    ", and manifest.txt says \"index-grey\": every painted pixel is a grey whose level is "
                    "its palette index. Keep the picture's greys as they were exported");
            }
            picture[y][x] = c.red;
        }
    }
    return picture;
}

// Looks each painted pixel's colour up in the palette and puts the entry's number in the picture.
// Index and table order in the PNG play no part, so this also reads indexed pictures whose table
// was rearranged.
picture_T byColour(const png_picture_T& png, const manifest_entry_T& entry, const import_palette_T& palette,
                   const std::string& name) {
    picture_T picture(static_cast<std::size_t>(png.height),
                      std::vector<int>(static_cast<std::size_t>(png.width)));
    // Zero might be the key of a real colour, so a negative last_index, not the key, marks that
    // nothing is remembered yet.
    colour_key_T last_key = 0;
    int last_index = -1;  // pictures repeat their colours: the last answer is usually the next
    for (int y = 0; y < png.height; y++) {
        for (int x = 0; x < png.width; x++) {
            const png_pixel_T pixel = pixelAt(png, x, y);
            if (!painted(pixel, pixelName(name, x, y))) {
                picture[y][x] = TRANSPARENT;
                continue;
            }
            const colour_key_T key = colourKey(pixel.colour);
            // Reusing the last answer is sound because, within one picture, the entry depends on
            // the colour alone; the pixel name is used only in messages. Transparent pixels leave
            // the remembered colour in place, and a refused colour never gets this far, since
            // failData does not return.
            if (last_index < 0 || key != last_key) {
                last_index = entryOfColour(pixel.colour, entry, palette, pixelName(name, x, y));
                last_key = key;
            }
            picture[y][x] = last_index;
        }
    }
    return picture;
}

}  // namespace

// External linkage comes from the extern declaration in png/import.h, so that include has to stay.
const png_limits_T IMAGE_LIMITS = {MAX_X_LINE, TALLEST_IMAGE, "no image may be wider than the screen",
                                   "one image record holds no more"};

// Picks one of three readings, and the order counts. The manifest's "index-grey" comes first: an
// editor may have saved the greys as an indexed PNG, whose table positions say nothing about the
// palette. Next, an indexed picture whose painted entries agree with the palette keeps its
// indices, which also keeps apart entries that share a colour. Whatever is left is read by colour.
picture_T pictureOfPng(const png_picture_T& png, const manifest_entry_T& entry,
                       const import_palette_T& palette, const std::string& name) {
    if (entry.form == FORM_INDEX_GREY) return byGreyIndex(png, name);
    if (png.form == Epng_indexed && paintsAsThePalette(png, palette)) return byIndex(png, name);
    return byColour(png, entry, palette, name);
}
