#include "graphics/encoder.h"
#include "graphics/image.h"
#include "graphics/image_shape.h"
#include "pc/pc.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr byte BACKGROUND = 0xAA;

using pixels_T = std::map<std::pair<int, int>, byte>;  // (x, y) -> colour

std::vector<byte> imageBlock(std::vector<byte> stream) {
    std::vector<byte> block(2);
    writeLe16(block.data(), static_cast<word>(stream.size()));
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}

// A line of one literal run: skip `skip`, then `count` pixels of `colour`.
std::vector<byte> lineOf(byte skip, byte count, byte colour) {
    std::vector<byte> line = {skip, count};
    line.insert(line.end(), count, colour);
    line.push_back(0xFF);
    return line;
}

std::vector<byte> linesOf(int lines, byte skip, byte count, byte colour) {
    std::vector<byte> stream;
    for (int i = 0; i < lines; ++i) {
        const std::vector<byte> line = lineOf(skip, count, colour);
        stream.insert(stream.end(), line.begin(), line.end());
    }
    stream.push_back(0xFF);
    return stream;
}

class PutImage : public testing::Test {
protected:
    void SetUp() override {
        enginePowerOn(script_T{});
        for (int i = 0; i < MAX_BUFFER; ++i) ASSERT_TRUE(allocateVirtualBuffer(i));
        clearDevice(BACKGROUND);
    }
    void TearDown() override { freeVirtualBuffer(); }

    // Every pixel that no longer shows the background.
    static pixels_T drawn() {
        pixels_T changed;
        for (int y = 0; y < VIRTUAL_LINES; ++y) {
            for (int x = 0; x < MAX_X_LINE; ++x) {
                if (*pixelAddress(x, y) != BACKGROUND) changed[{x, y}] = *pixelAddress(x, y);
            }
        }
        return changed;
    }

    // With its shape the image takes the fast path where it fits; without
    // one every line is clipped.
    static void put(int x, int y, const std::vector<byte>& stream, bool shaped = false) {
        const std::vector<byte> block = imageBlock(stream);
        image_shape_T* shape = shaped ? newImageShape(block.data()) : nullptr;
        putImage(static_cast<word>(x), static_cast<word>(y), block.data(), shape);
        freeBlock(shape);
    }
};

TEST_F(PutImage, EndMarkAloneDrawsNothing) {
    put(0, 0, {0xFF, 0xFF});
    put(639, 447, {0xFF, 0xFF});
    EXPECT_TRUE(drawn().empty());
}

TEST_F(PutImage, WritesExactlyTheLiteralRunsOfEachLine) {
    // skip 2, 3 pixels, skip 1, 1 pixel; then a line starting with a literal.
    put(10, 20, {0x02, 0x03, 1, 2, 3, 0x01, 0x01, 4, 0xFF, 0x00, 0x02, 5, 6, 0xFF, 0xFF});
    const pixels_T expected = {{{12, 20}, 1}, {{13, 20}, 2}, {{14, 20}, 3},
                               {{16, 20}, 4}, {{10, 21}, 5}, {{11, 21}, 6}};
    EXPECT_EQ(drawn(), expected);
}

TEST_F(PutImage, PixelsUnderSkipsAndAfterTheLastRunKeepTheirColour) {
    bar(0, 0, 20, 1, 0x33);
    put(0, 0, {0x02, 0x01, 9, 0x03, 0x01, 8, 0xFF, 0xFF});
    for (int x = 0; x < 20; ++x) {
        const byte expected = x == 2 ? 9 : (x == 6 ? 8 : 0x33);
        EXPECT_EQ(*pixelAddress(x, 0), expected) << "column " << x;
    }
}

TEST_F(PutImage, CodeBoundaries) {
    struct case_T {
        const char* name;
        std::vector<byte> stream;
        pixels_T expected;
    };
    std::vector<byte> long_run = {0x00, 0xFE};
    long_run.insert(long_run.end(), 254, 7);
    long_run.insert(long_run.end(), {0xFF, 0xFF});
    pixels_T long_run_pixels;
    for (int x = 0; x < 254; ++x) long_run_pixels[{x, 0}] = 7;
    const case_T cases[] = {
        {"literal 0x01 copies one byte", {0x00, 0x01, 5, 0xFF, 0xFF}, {{{0, 0}, 5}}},
        {"literal 0xFE copies 254 bytes", long_run, long_run_pixels},
        {"skip 0xFE skips 254 pixels", {0xFE, 0x01, 5, 0xFF, 0xFF}, {{{254, 0}, 5}}},
        {"0xFF and 0x00 inside a run are pixels",
         {0x00, 0x03, 0xFF, 0x00, 0xFF, 0xFF, 0xFF},
         {{{0, 0}, 0xFF}, {{1, 0}, 0x00}, {{2, 0}, 0xFF}}},
        {"0x00 codes count as turns", {0x01, 0x00, 0x02, 0x01, 5, 0xFF, 0xFF}, {{{3, 0}, 5}}},
        {"split skip 254 + 0 + 46", {0xFE, 0x00, 0x2E, 0x01, 5, 0xFF, 0xFF}, {{{300, 0}, 5}}},
        // skip 2, then 0xFF at the literal turn; the next line starts with a skip again.
        {"0xFF at a literal turn ends the line", {0x02, 0xFF, 0x01, 0x01, 9, 0xFF, 0xFF}, {{{1, 1}, 9}}},
        {"an empty first line", {0xFF, 0x00, 0x01, 4, 0xFF, 0xFF}, {{{0, 1}, 4}}},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        clearDevice(BACKGROUND);
        put(0, 0, c.stream);
        EXPECT_EQ(drawn(), c.expected);
    }
}

TEST_F(PutImage, LinesCrossIntoTheNextBlockAtColumnX) {
    put(100, 60, linesOf(10, 0, 2, 7), true);
    const pixels_T changed = drawn();
    EXPECT_EQ(changed.size(), 20U);
    for (int y = 60; y < 70; ++y) {
        EXPECT_EQ(changed.count({100, y}), 1U) << "line " << y;
        EXPECT_EQ(changed.count({101, y}), 1U) << "line " << y;
    }
    EXPECT_EQ(virtual_buffer[0][63 * MAX_X_LINE + 100], 7);
    EXPECT_EQ(virtual_buffer[1][0 * MAX_X_LINE + 100], 7);
    EXPECT_EQ(virtual_buffer[1][5 * MAX_X_LINE + 101], 7);
}

TEST_F(PutImage, NothingFromLine448On) {
    const std::vector<byte> image = linesOf(20, 0, 3, 9);
    struct case_T {
        int y;
        std::size_t pixels;
    };
    const case_T cases[] = {{447, 3},    {440, 8 * 3},       {448, 0},
                            {0xFFFF, 0}, {0x10000 - 100, 0}, {0xFFFF - 447, 0}};
    for (const case_T& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y);
        clearDevice(BACKGROUND);
        put(5, c.y, image, true);
        const pixels_T changed = drawn();
        EXPECT_EQ(changed.size(), c.pixels);
        for (const auto& [at, colour] : changed) EXPECT_GE(at.second, c.y);
    }
}

TEST_F(PutImage, ClipsLinesAtTheRightEdge) {
    const std::vector<byte> image = linesOf(3, 0, 100, 3);
    for (bool shaped : {true, false}) {
        SCOPED_TRACE(shaped ? "with its shape" : "without a shape");
        clearDevice(BACKGROUND);
        put(600, 10, image, shaped);
        const pixels_T changed = drawn();
        EXPECT_EQ(changed.size(), 3U * 40U);
        for (const auto& [at, colour] : changed) {
            EXPECT_GE(at.first, 600);
            EXPECT_TRUE(at.second >= 10 && at.second < 13);
        }
    }
}

TEST_F(PutImage, ClipsARunThatStartsPastTheEdge) {
    // 10 pixels at column 630, then a run starting at 650; then a second line.
    std::vector<byte> stream = {0x00, 0x0A};
    stream.insert(stream.end(), 10, 4);
    stream.insert(stream.end(), {0x0A, 0x02, 5, 5, 0xFF, 0x00, 0x01, 6, 0xFF, 0xFF});
    put(630, 0, stream, true);
    const pixels_T changed = drawn();
    EXPECT_EQ(changed.size(), 11U);
    EXPECT_EQ(changed.at({639, 0}), 4);
    EXPECT_EQ(changed.at({630, 1}), 6);
}

TEST_F(PutImage, ColumnsFrom640DrawNothing) {
    put(640, 0, linesOf(2, 0, 1, 3));
    put(0xFFFF, 0, linesOf(2, 0, 1, 3));
    EXPECT_TRUE(drawn().empty());
}

TEST_F(PutImage, FastAndClippingPathsAgreeWhenTheImageFits) {
    std::vector<byte> stream = {0x05, 0x03, 1,    2,    3,    0x00, 0x02, 0xFF, 0x00,
                                0xFF, 0x01, 0x00, 0x01, 0x01, 8,    0xFF, 0xFF};
    ASSERT_EQ(checkImageStream(stream.data(), static_cast<word>(stream.size()), nullptr), "");
    put(630, 446, stream, true);  // columns 635..639 on the first line: fits exactly
    const pixels_T fast = drawn();
    clearDevice(BACKGROUND);
    put(630, 446, stream);
    EXPECT_EQ(drawn(), fast);
    EXPECT_EQ(fast.size(), 6U);
}

// A sound stream of random codes: zero codes at either turn, long skips
// and runs, 0xFF and 0x00 among the pixels, empty lines, lines ended at
// either turn, at most `widest` columns wide.
std::vector<byte> randomStream(std::mt19937& rng, int widest) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    std::vector<byte> stream;
    const int lines = pick(1, 80);
    for (int line = 0; line < lines; ++line) {
        int column = 0;
        for (bool skip_turn = true;; skip_turn = !skip_turn) {
            if (pick(0, 5) == 0) break;
            int code = pick(0, 3) == 0 ? 0 : pick(1, pick(0, 9) == 0 ? 254 : 12);
            code = std::min(code, widest - column);
            stream.push_back(static_cast<byte>(code));
            if (!skip_turn)
                for (int i = 0; i < code; ++i)
                    stream.push_back(static_cast<byte>(pick(0, 4) == 0 ? 0xFF : pick(0, 255)));
            column += code;
        }
        if (line > 0 && stream.back() == 0xFF)
            stream.push_back(0x00);  // an end of line right after one would end the image
        stream.push_back(0xFF);
    }
    stream.push_back(0xFF);
    return stream;
}

// The decoder is the format's hand-tuned reader; every other reader goes
// through the stream walk, which decodeImage shows as a picture. Both must
// tell the same pixels, on the fast path and on the clipping one, cut at
// the right edge and at line 448 alike.
TEST_F(PutImage, DrawsWhatTheStreamWalkTells) {
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const std::vector<byte> stream = randomStream(rng, round % 2 == 0 ? 300 : 640);
        const std::vector<byte> block = imageBlock(stream);
        ASSERT_EQ(checkImageStream(stream.data(), static_cast<word>(stream.size()), nullptr), "");
        const picture_T picture = decodeImage(block.data());
        const int x = std::uniform_int_distribution<int>(0, 639)(rng);
        const int y = std::uniform_int_distribution<int>(0, 447)(rng);
        pixels_T expected;
        for (std::size_t l = 0; l < picture.size() && y + l < VIRTUAL_LINES; ++l)
            for (std::size_t c = 0; c < picture[l].size() && x + c < MAX_X_LINE; ++c)
                if (picture[l][c] != TRANSPARENT)
                    expected[{x + static_cast<int>(c), y + static_cast<int>(l)}] =
                        static_cast<byte>(picture[l][c]);
        for (bool shaped : {true, false}) {
            clearDevice(BACKGROUND);
            put(x, y, stream, shaped);
            // Pixels of the background colour are drawn too, but do not show.
            pixels_T shown = expected;
            std::erase_if(shown, [](const auto& p) { return p.second == BACKGROUND; });
            ASSERT_EQ(drawn(), shown) << (shaped ? "with its shape" : "without a shape");
        }
    }
}

}  // namespace
