/*
 * Turns a buffer of packed RGB rows, top row first, into a PNG file through libpng, and returns
 * true only if both the encoding and the closing of the file succeeded.
 */
#include "tests/data/png_file.h"

#include <png.h>

#include <cstdio>

bool writePng(const std::string& path, const std::vector<byte>& rgb, int width, int height) {
    // The cast comes first so that the product is computed in size_t. A 4 by 2 picture needs 24
    // bytes; a longer buffer is accepted and its tail ignored.
    if (rgb.size() < static_cast<std::size_t>(width) * height * 3) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero: the
    // block is skipped, written stays false and the clean-up below still runs.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed after a failure too; it also reports buffered
    // bytes that could not be written.
    return std::fclose(file) == 0 && written;
}
