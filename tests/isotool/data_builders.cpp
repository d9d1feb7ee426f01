#include "tests/isotool/data_builders.h"

#include <cstdlib>

std::vector<byte> testPalette() {
    std::vector<byte> palette;
    for (int i = 0; i < 256; i++) {
        palette.insert(palette.end(), {static_cast<byte>(i % 64), static_cast<byte>(i / 64 * 16 + i % 7),
                                       static_cast<byte>((i * 5) % 64)});
    }
    return palette;
}

std::vector<byte> graphicData(const std::vector<picture_T>& pictures, const std::vector<byte>& palette) {
    std::vector<byte> bytes = palette;
    for (const picture_T& picture : pictures) {
        const std::vector<byte> block = encodeImage(picture);
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    return bytes;
}

namespace {

constexpr int T = TRANSPARENT;

// A diamond-ish blob: transparent corners, colours from `base` on.
picture_T blob(int width, int height, int base) {
    picture_T picture(height, std::vector<int>(width, T));
    for (int y = 0; y < height; y++) {
        const int margin = std::abs(height / 2 - y) * width / (height + 1);
        for (int x = margin; x < width - margin; x++) picture[y][x] = (base + x + y) % 256;
    }
    return picture;
}

}  // namespace

std::vector<picture_T> variedPictures() {
    std::vector<picture_T> pictures;
    for (int i = 0; i < 48; i++) pictures.push_back(blob(20 + i % 7 * 6, 10 + i % 5 * 9, i * 11));
    pictures[1] = {{0, 255, T, 0}, {}, {T, T, 255}};  // codes' values as pixels, an empty line
    pictures[2] = {};                                 // no pixels at all
    pictures[3] = {{}, {5}, {}};                      // empty first and last lines
    pictures[4] = {std::vector<int>(300, 7), std::vector<int>(300, T)};  // runs past 254
    pictures[4][1].push_back(9);
    pictures[5] = {std::vector<int>(640, 1)};    // as wide as the screen
    picture_T all(17, std::vector<int>(17, T));  // every index and transparency
    for (int i = 0; i < 256; i++) all[i / 16][i % 16] = i;
    pictures[47] = all;
    return pictures;
}

std::vector<byte> withRecord(const std::vector<byte>& palette, int record, const std::vector<byte>& stream) {
    std::vector<picture_T> pictures(48, picture_T{{1}});
    std::vector<byte> bytes = palette;
    for (int r = 0; r < 48; r++) {
        std::vector<byte> block = encodeImage(pictures[r]);
        if (r == record) {
            block = {static_cast<byte>(stream.size() & 0xFF), static_cast<byte>(stream.size() >> 8)};
            block.insert(block.end(), stream.begin(), stream.end());
        }
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    return bytes;
}
