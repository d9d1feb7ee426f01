// RGBA PNG files through libpng, written whole to a temporary name and
// renamed, so a failed write leaves no half icon.
#include "dist/icon/icon.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// libpng's errors jump back here; nothing that changes after the setjmp
// lives in this frame.
bool encode(png_structp png, png_infop info, std::FILE* file, const rgba_picture_T& picture) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; y++)
        png_write_row(png, &picture.rgba[static_cast<std::size_t>(y) * picture.width * 4]);
    png_write_end(png, info);
    return true;
}

}  // namespace

bool writeRgbaPng(const std::string& path, const rgba_picture_T& picture, std::string& error) {
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    const bool encoded = info != nullptr && encode(png, info, file, picture);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = encoded && closed ? std::strerror(errno) : "the picture could not be written";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
