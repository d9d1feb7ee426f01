// libpng reports errors by longjmp. Everything that must outlive an error
// lives in the caller's frame, before setjmp, and the callbacks only touch
// plain data, so no C++ object is ever jumped over.
#include "tools/isotool/png_io.h"

#include "tools/isotool/files.h"
#include "tools/isotool/tool.h"

#include <png.h>

#include <cstring>

namespace {

// With both sides bounded, the largest picture decoded is 4096 x 4096 in four channels, 67108864
// bytes of samples.
constexpr png_uint_32 MAX_PNG_SIDE = 4096;

// State shared with the callbacks. Reading uses input and position, writing uses output, and both
// leave libpng's message in error, so each call to readPng or writePng starts with a fresh one.
struct png_io_T {
    const std::vector<byte>* input = nullptr;
    std::size_t position = 0;
    std::vector<byte>* output = nullptr;
    char error[200] = {};
};

// libpng does not allow an error handler to return, so this jumps to the setjmp in decode or
// encode. At most 199 characters are copied; the last byte of the zeroed array stays as the
// terminator.
void onError(png_structp png, png_const_charp message) {
    auto* io = static_cast<png_io_T*>(png_get_error_ptr(png));
    std::strncpy(io->error, message, sizeof io->error - 1);
    png_longjmp(png, 1);
}

// A warning does not stop the work. With a null handler libpng would print warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* io = static_cast<png_io_T*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below is reached only when all the bytes asked for
    // are there.
    if (io->position + count > io->input->size()) png_error(png, "the file ends too early");
    std::memcpy(into, io->input->data() + io->position, count);
    io->position += count;
}

void writeBytes(png_structp png, png_bytep from, png_size_t count) {
    auto* io = static_cast<png_io_T*>(png_get_io_ptr(png));
    io->output->insert(io->output->end(), from, from + count);
}

void flushNothing(png_structp) {}

// The file's own form, before any transformation.
png_form_T formOf(int colour_type) {
    if (colour_type == PNG_COLOR_TYPE_PALETTE) return PNG_INDEXED;
    if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) return PNG_GREY;
    return PNG_COLOUR;
}

// Every form comes out 8 bits per sample: indices one byte, grey as
// (grey, alpha), colour as (r, g, b, a).
void chooseTransforms(png_structp png, png_infop info, png_form_T form) {
    // Keeps the high byte of each 16-bit sample and drops the low one: 0x12FF becomes 0x12.
    png_set_strip_16(png);
    // Spreads indices of 1, 2 or 4 bits to a byte each without changing their values, so index 15
    // stays 15. Grey samples are scaled as well, below: a 4-bit 15 becomes 255.
    png_set_packing(png);
    if (form == PNG_INDEXED) return;
    if (form == PNG_GREY) png_set_expand_gray_1_2_4_to_8(png);
    // Transparency from tRNS becomes a real alpha channel first; the fill with 0xFF then applies
    // only to pictures that still have none.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

void readPalette(png_structp png, png_infop info, png_picture_T& picture) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) == 0) return;
    for (int i = 0; i < count; i++)
        picture.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
    // All entries start opaque and tRNS overrides the leading ones: with 16 colours and 3 alpha
    // values, entries 3 to 15 keep 255.
    picture.palette_alpha.assign(picture.palette.size(), 0xFF);
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    if (png_get_tRNS(png, info, &alpha, &alpha_count, nullptr) != 0 && alpha != nullptr) {
        for (int i = 0; i < alpha_count && i < count; i++) picture.palette_alpha[i] = alpha[i];
    }
}

// picture and rows belong to readPng, so they survive a jump back to setjmp. After a false return
// the picture may be half filled and must not be used.
bool decode(png_structp png, png_infop info, png_picture_T& picture, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // No picture of this engine comes near this; a hostile file's claimed
    // size must not turn into a huge allocation.
    png_set_user_limits(png, MAX_PNG_SIDE, MAX_PNG_SIDE);
    png_read_info(png, info);
    // The limits set above keep both sides within 4096, so the casts to int lose nothing.
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.form = formOf(png_get_color_type(png, info));
    if (picture.form == PNG_INDEXED) readPalette(png, info, picture);
    chooseTransforms(png, info, picture.form);
    // Lets libpng merge the passes of an interlaced picture into whole rows. Like the transforms,
    // it must be asked for before png_read_update_info.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Only now does the row length count the transformed samples: 100 pixels take 100 bytes as
    // indices, 200 as grey and 400 as colour.
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    picture.samples.resize(row_bytes * static_cast<std::size_t>(picture.height));
    rows.resize(static_cast<std::size_t>(picture.height));
    // The row pointers lead into samples, which must not be resized until the image has been read.
    for (int y = 0; y < picture.height; y++) rows[y] = picture.samples.data() + row_bytes * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

// Borrows the caller's vectors for one writePng call. alpha is dereferenced whenever palette is
// set, so the two go together.
struct png_layout_T {
    int width, height, colour_type, channels;
    const std::vector<byte>* samples;
    const std::vector<rgb_T>* palette;
    const std::vector<byte>* alpha;
};

bool encode(png_structp png, png_infop info, const png_layout_T& layout, std::vector<png_color>& colours) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 8, layout.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (layout.palette != nullptr) {
        for (const rgb_T& c : *layout.palette) colours.push_back({c.red, c.green, c.blue});
        // The palette must be set before png_write_info, which writes the header, the colour table
        // and tRNS ahead of the rows.
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        if (!layout.alpha->empty()) {
            png_set_tRNS(png, info, layout.alpha->data(), static_cast<int>(layout.alpha->size()), nullptr);
        }
    }
    png_write_info(png, info);
    const std::size_t row_bytes = static_cast<std::size_t>(layout.width) * layout.channels;
    for (int y = 0; y < layout.height; y++) png_write_row(png, layout.samples->data() + row_bytes * y);
    png_write_end(png, nullptr);
    return true;
}

// Owns everything encode fills, so an error jump leaves these vectors intact to be destroyed
// normally. The bytes gathered before an error are not returned.
std::vector<byte> writePng(const png_layout_T& layout) {
    png_io_T io;
    std::vector<byte> bytes;
    io.output = &bytes;
    std::vector<png_color> colours;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &io, writeBytes, flushNothing);
        written = encode(png, info, layout, colours);
    }
    png_destroy_write_struct(&png, &info);
    if (!written) failData(std::string("cannot make a PNG: ") + io.error);
    return bytes;
}

}  // namespace

png_picture_T readPng(const std::string& path) {
    const std::vector<byte> bytes = readWholeFile(path);
    // The length is tested first because png_sig_cmp reads eight bytes. position stays at 0
    // afterwards, since libpng reads the signature again itself.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) failData(path + " is not a PNG file");
    png_io_T io;
    io.input = &bytes;
    png_picture_T picture;
    std::vector<png_bytep> rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool read = false;
    if (info != nullptr) {
        png_set_read_fn(png, &io, readBytes);
        read = decode(png, info, picture, rows);
    }
    // Frees libpng's structures on both paths before failData is called; picture holds its own
    // copies of the palette and samples.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) failData(path + " is not a readable PNG: " + io.error);
    return picture;
}

std::vector<byte> indexedPng(int width, int height, const std::vector<byte>& indices,
                             const std::vector<rgb_T>& palette, const std::vector<byte>& alpha) {
    // alpha is passed even when empty, and encode then writes no tRNS chunk.
    return writePng({width, height, PNG_COLOR_TYPE_PALETTE, 1, &indices, &palette, &alpha});
}

std::vector<byte> greyAlphaPng(int width, int height, const std::vector<byte>& grey_alpha) {
    return writePng({width, height, PNG_COLOR_TYPE_GRAY_ALPHA, 2, &grey_alpha, nullptr, nullptr});
}

std::vector<byte> rgbPng(int width, int height, const std::vector<byte>& rgb) {
    // Three channels and no alpha: each pixel takes three bytes of rgb.
    return writePng({width, height, PNG_COLOR_TYPE_RGB, 3, &rgb, nullptr, nullptr});
}
