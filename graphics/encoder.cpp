#include "graphics/encoder.h"

#include "graphics/image_format.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

// The writer of the image stream that putImage draws (its layout is told
// in image_format.h). Each line becomes skip, literal, skip, literal, ..., 0xFF, with
// runs over 254 split by an empty code of the other kind. A line's trailing
// transparency is not written at all: the end of line leaves those pixels
// alone. A fully transparent first line is the single 0xFF; any later one
// is 0x00 0xFF, because 0xFF right after an end of line would end the image.
// The picture ends with 0xFF 0xFF (last line's end, end mark).
//
// Example: the rows {5, T, 0xFF} and {} become
//   00 01 05 01 01 FF FF    skip 0, copy 5, skip 1, copy 0xFF, end of line
//   00 FF                   an empty later line
//   FF                      end mark
// and the block is 0A 00 followed by those 10 bytes.
//
// Trailing empty lines are kept (each is 0x00 0xFF), so a picture decodes
// with as many rows as it had, with one exception: a picture without any
// row is stored as one empty line, and decodes as one empty row.

namespace {

bool opaque(int pixel) { return pixel != TRANSPARENT; }

// `count` pixels as a skip (pixels == nullptr) or a literal run;
// the caller stands at a turn of that kind and ends at the other kind.
void putRun(std::vector<byte>& out, int count, const int* pixels) {
    for (;;) {
        const int part = std::min(count, LONGEST_RUN);
        out.push_back(static_cast<byte>(part));
        if (pixels != nullptr) {
            for (int i = 0; i < part; ++i) {
                if (pixels[i] < 0 || pixels[i] > 255)
                    throw std::invalid_argument("pixel is no palette index");
                out.push_back(static_cast<byte>(pixels[i]));
            }
            pixels += part;
        }
        count -= part;
        if (count == 0) return;
        out.push_back(0);  // the empty code of the other kind between the parts
    }
}

void putLine(std::vector<byte>& out, const std::vector<int>& row, bool first) {
    const auto last = std::find_if(row.rbegin(), row.rend(), opaque);
    const int end = static_cast<int>(row.rend() - last);  // one past the last opaque pixel
    if (end == 0 && !first) out.push_back(0);
    int column = 0;
    while (column < end) {
        const int gap =
            static_cast<int>(std::find_if(row.begin() + column, row.begin() + end, opaque) - row.begin()) -
            column;
        putRun(out, gap, nullptr);
        column += gap;
        const int run =
            static_cast<int>(std::find(row.begin() + column, row.begin() + end, TRANSPARENT) - row.begin()) -
            column;
        putRun(out, run, row.data() + column);
        column += run;
    }
    out.push_back(END_OF_LINE);
}

}  // namespace

std::vector<byte> encodeImage(const picture_T& picture) {
    std::vector<byte> block(2);
    for (std::size_t l = 0; l < picture.size(); ++l) putLine(block, picture[l], l == 0);
    if (picture.empty()) block.push_back(END_OF_LINE);
    block.push_back(END_OF_LINE);
    const std::size_t length = block.size() - 2;
    if (length > LARGEST_STREAM) throw std::length_error("picture too large for one image block");
    writeLe16(block.data(), static_cast<word>(length));
    return block;
}

namespace {

// Told by the stream's walk: one row per line, pixels where runs write.
struct picture_walk_T {
    const byte* stream;
    picture_T picture;
    void line(unsigned, unsigned) { picture.emplace_back(); }
    void run(unsigned, unsigned column, unsigned pixels, unsigned count) {
        std::vector<int>& row = picture.back();
        row.resize(std::max<std::size_t>(row.size(), column + count), TRANSPARENT);
        for (unsigned i = 0; i < count; ++i) row[column + i] = stream[pixels + i];
    }
};

}  // namespace

// Reads at most N bytes of the stream, so a broken block cannot make it
// read past itself; rows are padded with TRANSPARENT to the widest line.
picture_T decodeImage(const byte* image_block) {
    picture_walk_T walk{image_block + IMAGE_LENGTH_BYTES, {}};
    walkImageStream(walk.stream, readLe16(image_block), walk);
    std::size_t width = 0;
    for (const auto& row : walk.picture) width = std::max(width, row.size());
    for (auto& row : walk.picture) row.resize(width, TRANSPARENT);
    return walk.picture;
}
