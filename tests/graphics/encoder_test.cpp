/*
 * Checks the image encoder from two sides. Table cases compare its exact output bytes with
 * hand-written streams, and pictures it cannot hold must throw. Then hand-made and generated
 * pictures go through encodeImage, checkImageStream, decodeImage, newImageShape and putImage, and
 * each stage is compared with one expected picture from normalised. The drawing stage needs the
 * virtual buffers, so those tests run in a fixture that allocates them first and frees them
 * afterwards.
 */
#include "graphics/encoder.h"
#include "graphics/image.h"
#include "graphics/image_shape.h"
#include "pc/pc.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr int T = TRANSPARENT;

std::vector<byte> streamOf(const std::vector<byte>& block) {
    // The length in the first two bytes counts the stream only, not itself. EXPECT is used because
    // an ASSERT cannot return from a function that yields a value.
    EXPECT_EQ(readLe16(block.data()), block.size() - 2);
    return {block.begin() + 2, block.end()};
}

std::vector<int> repeat(int count, int pixel) { return std::vector<int>(count, pixel); }

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<byte> bytes(std::initializer_list<std::vector<byte>> parts) {
    std::vector<byte> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a picture looks like after a round trip: every row as wide as the
// widest written extent, the rest TRANSPARENT; no rows becomes one row.
picture_T normalised(picture_T picture) {
    // Even an image without rows is encoded as one empty line, so {} and {{}} must compare equal.
    if (picture.empty()) picture.emplace_back();
    std::size_t width = 0;
    for (auto& row : picture) {
        while (!row.empty() && row.back() == T) row.pop_back();
        width = std::max(width, row.size());
    }
    // Padding needs its own loop because the width is known only after every row is trimmed. {{5,
    // T}, {T, T, 6}} trims to lengths 1 and 3, so the first row becomes {5, T, T}.
    for (auto& row : picture) row.resize(width, T);
    return picture;
}

TEST(EncodeImage, FollowsEveryRuleOfTheGrammar) {
    struct case_T {
        const char* name;
        picture_T picture;
        std::vector<byte> stream;
    };
    const std::vector<byte> zeros_254(254, 0x00);
    // A line alternates skip counts and counted literals until 0xFF, and 0xFF where a later line
    // would start ends the image. So an empty line after the first is written 0x00 0xFF. Counts
    // stop at 254 because 0xFF is the mark: a skip of 300 becomes 254, an empty literal, then 46
    // (0x2E).
    const case_T cases[] = {
        {"no rows", {}, {0xFF, 0xFF}},
        {"one empty row", {{}}, {0xFF, 0xFF}},
        {"a transparent row is an empty row", {{T, T, T}}, {0xFF, 0xFF}},
        {"a line starting with a literal begins with 0x00", {{5}}, {0x00, 0x01, 5, 0xFF, 0xFF}},
        {"trailing transparency is only the end of line", {{T, 5, T, T}}, {0x01, 0x01, 5, 0xFF, 0xFF}},
        {"alternation", {{5, T, 6, 6}}, {0x00, 0x01, 5, 0x01, 0x02, 6, 6, 0xFF, 0xFF}},
        {"pixel bytes 0x00 and 0xFF", {{0, 255}}, {0x00, 0x02, 0x00, 0xFF, 0xFF, 0xFF}},
        {"empty first line", {{}, {5}}, {0xFF, 0x00, 0x01, 5, 0xFF, 0xFF}},
        {"empty middle line", {{5}, {T}, {5}}, {0x00, 0x01, 5, 0xFF, 0x00, 0xFF, 0x00, 0x01, 5, 0xFF, 0xFF}},
        {"empty last line", {{5}, {}}, {0x00, 0x01, 5, 0xFF, 0x00, 0xFF, 0xFF}},
        {"skip of 254 needs no split", {join(repeat(254, T), {5})}, {0xFE, 0x01, 5, 0xFF, 0xFF}},
        {"skip of 300 is split", {join(repeat(300, T), {5})}, {0xFE, 0x00, 0x2E, 0x01, 5, 0xFF, 0xFF}},
        {"literal of 255 is split",
         {repeat(255, 0)},
         bytes({{0x00, 0xFE}, zeros_254, {0x00, 0x01, 0x00, 0xFF, 0xFF}})},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(streamOf(encodeImage(c.picture)), c.stream);
    }
}

TEST(EncodeImage, RefusesWhatNoImageCanHold) {
    EXPECT_THROW(encodeImage({{256}}), std::invalid_argument);
    EXPECT_THROW(encodeImage({{-2}}), std::invalid_argument);
    // The first empty line takes one byte, the other 39999 two each and the end mark one, so the
    // stream would be 80000 bytes, more than a 16-bit length can state.
    EXPECT_THROW(encodeImage(picture_T(40000, std::vector<int>{T})), std::length_error);
}

// Rows made of alternating transparent and opaque runs with the lengths
// that matter to the format, cut at 640 columns.
picture_T generatedPicture(std::mt19937& random) {
    // 253 to 255 lie around the longest single run of 254, and 508 and 509 around two such runs.
    const int lengths[] = {1, 2, 253, 254, 255, 300, 508, 509, 640};
    picture_T picture;
    const int rows = std::uniform_int_distribution<int>(0, 12)(random);
    for (int r = 0; r < rows; ++r) {
        std::vector<int> row;
        const int kind = std::uniform_int_distribution<int>(0, 5)(random);
        bool opaque = kind % 2 == 0;
        // One chance in six ends the row before each run, so other kinds can come out empty too.
        while (kind != 5 && row.size() < 640 && random() % 6 != 0) {
            const int length = lengths[random() % std::size(lengths)];
            for (int i = 0; i < length && row.size() < 640; ++i) {
                // A quarter of the opaque pixels are 0 and a quarter 255, the values that also
                // serve as an empty count and as the mark.
                const int choice = static_cast<int>(random() % 4);
                row.push_back(
                    !opaque ? T : (choice == 0 ? 0 : (choice == 1 ? 255 : static_cast<int>(random() % 256))));
            }
            opaque = !opaque;
        }
        picture.push_back(row);  // kind 5: an empty row
    }
    return picture;
}

class EncoderRoundTrip : public testing::Test {
protected:
    void SetUp() override {
        enginePowerOn(script_T{});
        for (int i = 0; i < MAX_BUFFER; ++i) ASSERT_TRUE(allocateVirtualBuffer(i));
    }
    void TearDown() override { freeVirtualBuffer(); }
};

// Encoding, checking, drawing and decoding must all agree on each picture.
TEST_F(EncoderRoundTrip, GeneratedPicturesSurviveEncodeCheckDrawAndDecode) {
    // The fixed seed lets the picture number in a failure message lead back to the same picture.
    std::mt19937 random(20240611);
    std::vector<picture_T> pictures = {
        {repeat(640, 7)},
        {repeat(640, T), repeat(640, 0)},
        {{}, {}, {5}, {}, {}},
        {{T}, {T}},
    };
    for (int i = 0; i < 200; ++i) pictures.push_back(generatedPicture(random));
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "picture " << p);
        const picture_T expected = normalised(pictures[p]);
        const std::vector<byte> block = encodeImage(pictures[p]);
        word width = 0;
        ASSERT_EQ(checkImageStream(block.data() + 2, readLe16(block.data()), &width), "");
        EXPECT_EQ(width, expected[0].size());
        EXPECT_EQ(decodeImage(block.data()), expected);

        image_shape_T* shape = newImageShape(block.data());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->width, width);
        // The fill shows through wherever putImage writes nothing, which is how transparent pixels
        // are told from drawn ones below.
        clearDevice(0x5A);
        putImage(0, 0, block.data(), shape);
        freeBlock(shape);
        for (std::size_t y = 0; y < expected.size(); ++y) {
            for (std::size_t x = 0; x < expected[y].size(); ++x) {
                const int shown = *pixelAddress(static_cast<int>(x), static_cast<int>(y));
                ASSERT_EQ(shown, expected[y][x] == T ? 0x5A : expected[y][x]) << "at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
