// Reading PNGs that come from outside: an editor, or anyone. The header is
// checked before libpng decodes anything: its size against what the caller
// can use, and the file's length against what a picture of that size can
// need, so a hostile file costs no more than the largest picture allowed.
//
// libpng reports errors by longjmp. Everything that must outlive an error
// lives in the caller's frame, before setjmp, and the callbacks only touch
// plain data and throw nothing, so no C++ object is ever jumped over.
#include "tools/isotool/files.h"
#include "tools/isotool/png/callbacks.h"
#include "tools/isotool/png/io.h"
#include "tools/isotool/tool.h"

#include <png.h>

#include <cstring>

namespace {

constexpr std::size_t HEADER_BYTES = 33;  // signature, then the IHDR chunk: length, type, 13 bytes, CRC
// Room beyond the pixels for chunks that are not pixels (text, colour
// profiles, a thumbnail) and for compression that does not pay.
constexpr std::uintmax_t SPARE_BYTES = 4 << 20;

// Where libpng's bytes come from: the header already read, then the file
// (or the rest of a buffer in memory).
struct png_source_T {
    const std::vector<byte>* head = nullptr;
    std::size_t position = 0;
    TInputFile* file = nullptr;
    char error[200] = {};
};

void readBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* source = static_cast<png_source_T*>(png_get_io_ptr(png));
    const std::size_t from_head = std::min(count, source->head->size() - source->position);
    std::memcpy(into, source->head->data() + source->position, from_head);
    source->position += from_head;
    if (from_head == count) return;
    const long got =
        source->file == nullptr ? 0 : source->file->readSome(into + from_head, count - from_head);
    if (got < 0) png_error(png, "the file cannot be read");
    if (static_cast<std::size_t>(got) != count - from_head) png_error(png, "the file ends too early");
}

std::uint32_t bigEndian32(const byte* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

struct png_header_T {
    std::uint32_t width, height;
    int bit_depth, colour_type;
};

// The IHDR chunk, which must come first. Whatever is wrong in it beyond
// where it stands and its size is left to libpng to say.
png_header_T readHeader(const std::vector<byte>& head, const std::string& name) {
    if (head.size() < 8 || png_sig_cmp(head.data(), 0, 8) != 0) failData(name + " is not a PNG file");
    if (head.size() < HEADER_BYTES || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        failData(name + " is not a readable PNG: it does not start with its header chunk");
    return {bigEndian32(head.data() + 16), bigEndian32(head.data() + 20), head[24], head[25]};
}

int channelsOf(int colour_type) {
    switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// The most a PNG of this header can take: every line filtered and stored
// uncompressed (interlacing adds a filter byte per line and pass), twice
// over for small chunks, and room for what is not pixels.
std::uintmax_t largestFile(const png_header_T& header) {
    const std::uintmax_t bits = static_cast<std::uintmax_t>(header.width) *
                                static_cast<std::uintmax_t>(channelsOf(header.colour_type)) *
                                static_cast<std::uintmax_t>(std::max(header.bit_depth, 1));
    const std::uintmax_t pixels = static_cast<std::uintmax_t>(header.height) * ((bits + 7) / 8 + 8);
    return 2 * pixels + SPARE_BYTES;
}

void checkHeader(const png_header_T& header, std::uintmax_t size, const std::string& name,
                 const png_limits_T& limits) {
    if (header.width > limits.widest) {
        failData(name + " is " + std::to_string(header.width) + " pixels wide, wider than " +
                 std::to_string(limits.widest) + " columns: " + limits.why_wide);
    }
    if (header.height > limits.tallest) {
        failData(name + " is " + std::to_string(header.height) + " lines high, taller than " +
                 std::to_string(limits.tallest) + " lines: " + limits.why_tall);
    }
    if (size > largestFile(header)) {
        failData(name + " is " + std::to_string(size) + " bytes, more than a PNG of " +
                 std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels can need (" +
                 std::to_string(largestFile(header)) + ")");
    }
}

// The file's own form, before any transformation.
png_form_T formOf(int colour_type) {
    if (colour_type == PNG_COLOR_TYPE_PALETTE) return Epng_indexed;
    if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) return Epng_grey;
    return Epng_colour;
}

// Every form comes out 8 bits per sample: indices one byte, grey as
// (grey, alpha), colour as (r, g, b, a).
void chooseTransforms(png_structp png, png_infop info, png_form_T form) {
    png_set_scale_16(png);
    png_set_packing(png);
    if (form == Epng_indexed) return;
    if (form == Epng_grey) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

void readPalette(png_structp png, png_infop info, png_picture_T& picture) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) == 0) return;
    for (int i = 0; i < count; i++)
        picture.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
    picture.palette_alpha.assign(picture.palette.size(), 0xFF);
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    if (png_get_tRNS(png, info, &alpha, &alpha_count, nullptr) != 0 && alpha != nullptr) {
        for (int i = 0; i < alpha_count && i < count; i++) picture.palette_alpha[i] = alpha[i];
    }
}

bool decode(png_structp png, png_infop info, const png_limits_T& limits, png_picture_T& picture,
            std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, limits.widest, limits.tallest);
    // A chunk's length comes before its data, and libpng holds a text or
    // profile chunk whole: a few hostile bytes claiming a 64 MB text chunk
    // would make it ask for 64 MB. Import needs none of them, so libpng
    // passes over them without holding them, as over every chunk it does
    // not know.
    static constexpr png_byte SKIPPED[] = "tEXt\0zTXt\0iTXt\0iCCP\0eXIf\0sPLT\0";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, SKIPPED, 6);
    png_read_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.form = formOf(png_get_color_type(png, info));
    if (picture.form == Epng_indexed) readPalette(png, info, picture);
    chooseTransforms(png, info, picture.form);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    picture.samples.resize(row_bytes * static_cast<std::size_t>(picture.height));
    rows.resize(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; y++) rows[y] = picture.samples.data() + row_bytes * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

png_picture_T decodeFrom(png_source_T& source, const std::string& name, const png_limits_T& limits) {
    png_picture_T picture;
    std::vector<png_bytep> rows;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, keepPngError<png_source_T>, ignorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool read = false;
    if (info != nullptr) {
        png_set_read_fn(png, &source, readBytes);
        read = decode(png, info, limits, picture, rows);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) failData(name + " is not a readable PNG: " + source.error);
    return picture;
}

}  // namespace

png_picture_T readPng(const std::string& path, const png_limits_T& limits) {
    TInputFile file(path);
    std::vector<byte> head;
    file.readMore(head, HEADER_BYTES);
    checkHeader(readHeader(head, path), file.size(), path, limits);
    png_source_T source;
    source.head = &head;
    source.file = &file;
    return decodeFrom(source, path, limits);
}

png_picture_T decodePng(const std::vector<byte>& bytes, const std::string& name, const png_limits_T& limits) {
    checkHeader(readHeader(bytes, name), bytes.size(), name, limits);
    png_source_T source;
    source.head = &bytes;
    return decodeFrom(source, name, limits);
}

png_pixel_T pixelAt(const png_picture_T& picture, int x, int y) {
    const std::size_t at =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x);
    png_pixel_T pixel;
    if (picture.form == Epng_indexed) {
        pixel.index = picture.samples[at];
        pixel.in_table = static_cast<std::size_t>(pixel.index) < picture.palette.size();
        if (pixel.in_table) {
            pixel.colour = picture.palette[pixel.index];
            pixel.alpha = picture.palette_alpha[pixel.index];
        }
    } else if (picture.form == Epng_grey) {
        const byte grey = picture.samples[at * 2];
        pixel.colour = {grey, grey, grey};
        pixel.alpha = picture.samples[at * 2 + 1];
    } else {
        const byte* p = &picture.samples[at * 4];
        pixel.colour = {p[0], p[1], p[2]};
        pixel.alpha = p[3];
    }
    return pixel;
}
