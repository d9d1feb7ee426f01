/*
 * Feeds hand-written byte streams to checkImageStream and compares the fault text and the measured
 * width it hands back. The check helper passes on the bytes with their length and gathers both
 * answers for the tests to compare. A stream alternates skip codes and literal runs, 0xFF at
 * either turn ends a line, and another 0xFF right after it ends the image. Sound streams must give
 * an empty fault, and broken ones a message with a byte offset.
 */
#include "graphics/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct check_T {
    std::string fault;
    // Preset to 0xBEEF by check, so an expected width of 0 passes only if the checker really wrote
    // it.
    word width;
};

check_T check(const std::vector<byte>& stream) {
    check_T result{"", 0xBEEF};
    result.fault = checkImageStream(stream.data(), static_cast<word>(stream.size()), &result.width);
    return result;
}

TEST(CheckImageStream, AcceptsSoundStreamsAndMeasuresTheirWidestLine) {
    struct case_T {
        const char* name;
        std::vector<byte> stream;
        word width;
    };
    // Width is the column after the rightmost pixel: 254 + 0 + 254 + 1 = 509 for the split skip.
    const case_T cases[] = {
        {"end mark only", {0xFF, 0xFF}, 0},
        {"one pixel", {0x00, 0x01, 5, 0xFF, 0xFF}, 1},
        {"a skip nothing follows does not widen", {0x00, 0x01, 5, 0x10, 0xFF, 0xFF}, 1},
        {"an empty literal does not widen", {0x00, 0x01, 5, 0x10, 0x00, 0xFF, 0xFF}, 1},
        {"split skip before a pixel", {0xFE, 0x00, 0xFE, 0x01, 7, 0xFF, 0xFF}, 509},
        {"widest of several lines", {0x03, 0x01, 1, 0xFF, 0x00, 0x02, 1, 1, 0xFF, 0x00, 0xFF, 0xFF}, 4},
        {"0xFF pixels are not codes", {0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF}, 2},
        {"0xFF at a literal turn", {0x02, 0xFF, 0x01, 0x01, 9, 0xFF, 0xFF}, 2},
        {"bytes after the end mark are ignored", {0xFF, 0xFF, 0x01, 0x02}, 0},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        const check_T result = check(c.stream);
        EXPECT_EQ(result.fault, "");
        EXPECT_EQ(result.width, c.width);
    }
}

TEST(CheckImageStream, RefusesStreamsThatRunPastTheirLength) {
    struct case_T {
        const char* name;
        std::vector<byte> stream;
        const char* fault;
    };
    // An end mark fault gives the stream's length as its offset; a literal fault gives the offset
    // of the count byte.
    const case_T cases[] = {
        {"empty", {}, "the stream ends without its end mark at byte 0"},
        {"a lone end of line", {0xFF}, "the stream ends without its end mark at byte 1"},
        {"no end mark after the last line",
         {0x00, 0x01, 5, 0xFF},
         "the stream ends without its end mark at byte 4"},
        {"no end of line", {0x00, 0x01, 5, 0x02}, "the stream ends without its end mark at byte 4"},
        {"literal longer than the rest",
         {0x00, 0x05, 1, 2, 0xFF, 0xFF},
         "literal run at byte 1 runs past the stream's end"},
        {"pixels that look like the end mark",
         {0x00, 0x02, 0xFF, 0xFF},
         "the stream ends without its end mark at byte 4"},
        {"literal code as the last byte", {0x00, 0x01}, "literal run at byte 1 runs past the stream's end"},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.stream).fault, c.fault);
    }
}

TEST(CheckImageStream, VeryWideLinesAreUnknownWidth) {
    // 300 split skips of 254 reach far past any 16-bit width.
    std::vector<byte> stream;
    // The empty literal keeps the next 0xFE at a skip turn; without it, 0xFE would count pixels.
    for (int i = 0; i < 300; ++i) stream.insert(stream.end(), {0xFE, 0x00});
    // Only a pixel widens a line, so the skips need this one: 300 * 254 + 1 + 1 = 76202 columns.
    stream.insert(stream.end(), {0x01, 0x01, 3, 0xFF, 0xFF});
    const check_T result = check(stream);
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.width, IMAGE_WIDTH_UNKNOWN);
}

}  // namespace
