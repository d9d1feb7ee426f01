// The icon is looked for where the install puts it, seen from the program's
// own folder: the icon theme's 64 x 64 picture in ../share/icons (the
// package, `cmake --install`), or the build's in ../dist/icons (the build
// tree). A picture that is missing, unreadable or unreasonably large leaves
// the window with the desktop's default icon, without a word.
#include "host/sdl/sdl_window_icon.h"

#include <png.h>

#include <string>
#include <vector>

namespace {

constexpr unsigned LARGEST_SIDE = 256;
constexpr const char* PLACES[] = {"../share/icons/hicolor/64x64/apps/isoworld.png",
                                  "../dist/icons/isoworld-64.png"};

bool readIcon(const std::string& file, std::vector<png_byte>& pixels, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return false;
    if (image.width == 0 || image.height == 0 || image.width > LARGEST_SIDE || image.height > LARGEST_SIDE) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace

void setWindowIcon(SDL_Window* window) {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return;
    const std::string folder = base;
    SDL_free(base);
    for (const char* place : PLACES) {
        std::vector<png_byte> pixels;
        int width = 0;
        int height = 0;
        if (!readIcon(folder + place, pixels, width, height)) continue;
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        if (icon == nullptr) return;
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
        return;
    }
}
