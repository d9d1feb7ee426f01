// libpng reports errors by longjmp. Everything that must outlive an error
// lives in the caller's frame, before setjmp, and the callbacks only touch
// plain data, so no C++ object is ever jumped over.
#include "tools/isotool/png/callbacks.h"
#include "tools/isotool/png/io.h"

#include "tools/isotool/tool.h"

#include <png.h>

namespace {

// One object is handed to libpng as both its error pointer and its io pointer: writeBytes finds
// the output vector in it, and writePng reads the message from it after a failure.
struct png_output_T {
    std::vector<byte>* bytes = nullptr;
    char error[200] = {};
};

void writeBytes(png_structp png, png_bytep from, png_size_t count) {
    auto* out = static_cast<png_output_T*>(png_get_io_ptr(png));
    out->bytes->insert(out->bytes->end(), from, from + count);
}

// The bytes already sit in memory, so there is nothing to flush. A null in its place would make
// libpng use its default flush, which treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// The pointers are borrowed for one writePng call. A null palette means no colour table, and alpha
// is looked at only beside a palette, so a layout with a palette must carry an alpha vector too,
// even if an empty one.
struct png_layout_T {
    int width, height, colour_type, channels;
    const std::vector<byte>* samples;
    const std::vector<rgb_T>* palette;
    const std::vector<byte>* alpha;
    const std::vector<png_text_T>* text;
};

// colours and texts belong to writePng because a libpng error jumps back to the setjmp below,
// which then returns false; vectors declared after it would be jumped over without their
// destructors running.
bool encode(png_structp png, png_infop info, const png_layout_T& layout, std::vector<png_color>& colours,
            std::vector<png_text>& texts) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 8, layout.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (layout.palette != nullptr) {
        for (const rgb_T& c : *layout.palette) colours.push_back({c.red, c.green, c.blue});
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        if (!layout.alpha->empty()) {
            png_set_tRNS(png, info, layout.alpha->data(), static_cast<int>(layout.alpha->size()), nullptr);
        }
    }
    if (layout.text != nullptr && !layout.text->empty()) {
        for (const png_text_T& t : *layout.text) {
            png_text entry{};
            entry.compression = PNG_TEXT_COMPRESSION_NONE;
            entry.key = const_cast<char*>(t.keyword.c_str());  // libpng copies, never writes
            entry.text = const_cast<char*>(t.text.c_str());
            entry.text_length = t.text.size();
            texts.push_back(entry);
        }
        // This has to come before png_write_info, which is what puts the text ahead of the pixels.
        png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    }
    png_write_info(png, info);
    // Rows lie end to end without padding: 320 pixels in four channels step 1280 bytes. The
    // samples must hold height such rows.
    const std::size_t row_bytes = static_cast<std::size_t>(layout.width) * layout.channels;
    for (int y = 0; y < layout.height; y++) png_write_row(png, layout.samples->data() + row_bytes * y);
    png_write_end(png, nullptr);
    return true;
}

std::vector<byte> writePng(const png_layout_T& layout) {
    png_output_T io;
    std::vector<byte> bytes;
    io.bytes = &bytes;
    std::vector<png_color> colours;
    std::vector<png_text> texts;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, keepPngError<png_output_T>, ignorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &io, writeBytes, flushNothing);
        written = encode(png, info, layout, colours, texts);
    }
    // This runs after success and failure alike, and before failData, so libpng's structures are
    // released either way.
    png_destroy_write_struct(&png, &info);
    if (!written) failData(std::string("cannot make a PNG: ") + io.error);
    return bytes;
}

}  // namespace

std::vector<byte> indexedPng(int width, int height, const std::vector<byte>& indices,
                             const std::vector<rgb_T>& palette, const std::vector<byte>& alpha,
                             const std::vector<png_text_T>& text) {
    return writePng({width, height, PNG_COLOR_TYPE_PALETTE, 1, &indices, &palette, &alpha, &text});
}

std::vector<byte> greyAlphaPng(int width, int height, const std::vector<byte>& grey_alpha) {
    // The colour type and the channel count must agree: libpng takes the row length from the type,
    // while encode steps through the samples by the channels.
    return writePng({width, height, PNG_COLOR_TYPE_GRAY_ALPHA, 2, &grey_alpha, nullptr, nullptr, nullptr});
}

std::vector<byte> rgbPng(int width, int height, const std::vector<byte>& rgb) {
    return writePng({width, height, PNG_COLOR_TYPE_RGB, 3, &rgb, nullptr, nullptr, nullptr});
}

std::vector<byte> rgbaPng(int width, int height, const std::vector<byte>& rgba) {
    return writePng({width, height, PNG_COLOR_TYPE_RGB_ALPHA, 4, &rgba, nullptr, nullptr, nullptr});
}
