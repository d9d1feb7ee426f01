// Holds a saved screenshot against the frame the engine drew.
//
//   screenshot_check SHOT.png REFERENCE.ppm
//
// The shot must be the 640 x 480 screen as an 8-bit indexed PNG, and each
// pixel's colour through its colour table must be the reference's.
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct indexed_T {
    png_uint_32 width = 0, height = 0;
    // The palette's entry count; stays 0 when the file has no colour table.
    int bit_depth = 0, colour_type = 0, colours = 0;
    std::vector<png_color> palette;
    std::vector<unsigned char> indices;
};

// False when the file cannot be opened, libpng reports an error or a side exceeds 4096. The format
// itself is left for main to judge.
bool readIndexed(const char* path, indexed_T& shot) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool read = false;
    // A libpng error jumps back here with a nonzero value, which skips the block and goes on to
    // the clean-up with `read` still false.
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_get_IHDR(png, info, &shot.width, &shot.height, &shot.bit_depth, &shot.colour_type, nullptr,
                     nullptr, nullptr);
        png_colorp entries = nullptr;
        // Copied, because `entries` points into memory that goes with `info` below.
        if (png_get_PLTE(png, info, &entries, &shot.colours) != 0)
            shot.palette.assign(entries, entries + shot.colours);
        if (shot.width <= 4096 && shot.height <= 4096) {
            // Bytes, not pixels: they agree only at 8 bits a pixel, where a 640-pixel row takes
            // 640.
            const std::size_t row = png_get_rowbytes(png, info);
            shot.indices.resize(row * shot.height);
            for (png_uint_32 y = 0; y < shot.height; y++) png_read_row(png, &shot.indices[row * y], nullptr);
            read = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}

bool readPpm(const char* path, std::vector<unsigned char>& rgb) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, top = 0;
    in >> magic >> width >> height >> top;
    if (!in || magic != "P6" || width != 640 || height != 480 || top != 255) return false;
    // Skips the single whitespace byte that ends the header; skipping more could swallow pixel
    // bytes that look like blanks.
    in.get();
    rgb.resize(640 * 480 * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    // A file that ends early gives fewer bytes and is refused.
    return static_cast<std::size_t>(in.gcount()) == rgb.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot_check SHOT.png REFERENCE.ppm\n");
        return 2;
    }
    indexed_T shot;
    std::vector<unsigned char> reference;
    // The comma operator makes the exit status 1, whatever fprintf returns.
    if (!readIndexed(argv[1], shot)) return std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]), 1;
    if (!readPpm(argv[2], reference)) return std::fprintf(stderr, "%s: not a 640 x 480 PPM\n", argv[2]), 1;
    // Must precede the comparison: it makes `indices` hold one byte a pixel, 307200 in all, so 3 *
    // i + 2 ends at 921599, the reference's last byte.
    if (shot.width != 640 || shot.height != 480 || shot.colour_type != PNG_COLOR_TYPE_PALETTE ||
        shot.bit_depth != 8) {
        std::fprintf(stderr, "%s: %ux%u, colour type %d, %d bits: not the indexed 640 x 480 screen\n",
                     argv[1], shot.width, shot.height, shot.colour_type, shot.bit_depth);
        return 1;
    }
    long differences = 0;
    for (std::size_t i = 0; i < shot.indices.size(); i++) {
        const unsigned char index = shot.indices[i];
        // The bound is tested first, so an index beyond the colour table counts as a difference
        // and is never looked up.
        const bool same = index < shot.palette.size() && shot.palette[index].red == reference[3 * i] &&
                          shot.palette[index].green == reference[3 * i + 1] &&
                          shot.palette[index].blue == reference[3 * i + 2];
        // Every difference is counted but only the first five are printed. Pixel 1285 is reported
        // as (5, 2).
        if (!same && differences++ < 5)
            std::fprintf(stderr, "pixel (%zu, %zu): index %u differs\n", i % 640, i / 640, index);
    }
    if (differences > 0) return std::fprintf(stderr, "%ld pixels differ\n", differences), 1;
    std::printf("the screenshot is the engine's frame, %d colours\n", shot.colours);
    return 0;
}
