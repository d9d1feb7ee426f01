// A batch must leave exactly the bytes that drawing each queued image at
// once, in the order of the calls, leaves. Scenes of random images are drawn
// both ways over the same background and compared byte for byte.
#include "graphics/batch/image_batch.h"
#include "graphics/batch/pass1_cover.h"
#include "graphics/encoder.h"
#include "graphics/image.h"
#include "graphics/image_shape.h"
#include "pc/pc.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using rng_T = std::mt19937;

int pick(rng_T& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// A hexagon like the tiles, `holes` in a hundred of its pixels left out,
// and `open_columns` columns left out whole.
picture_T shapedPicture(rng_T& rng, int width, int height, int holes, int open_columns) {
    picture_T picture(static_cast<std::size_t>(height),
                      std::vector<int>(static_cast<std::size_t>(width), TRANSPARENT));
    const int slant = pick(rng, 0, height / 2);
    std::vector<bool> open(static_cast<std::size_t>(width), false);
    for (int i = 0; i < open_columns; ++i) open[static_cast<std::size_t>(pick(rng, 0, width - 1))] = true;
    for (int c = 0; c < width; ++c) {
        const int from_edge = std::min(c, width - 1 - c);
        const int inset = slant - std::min(slant, from_edge * 2 * std::max(slant, 1) / std::max(width, 1));
        for (int l = inset; l < height - inset; ++l) {
            if (open[static_cast<std::size_t>(c)] || pick(rng, 0, 99) < holes) continue;
            picture[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)] = pick(rng, 0, 255);
        }
    }
    return picture;
}

// An image block with its shape, as the loader keeps them.
struct shaped_image_T {
    explicit shaped_image_T(std::vector<byte> image)
        : block(std::move(image)), shape(newImageShape(block.data()), freeBlock) {}
    std::vector<byte> block;
    std::unique_ptr<image_shape_T, void (*)(void*)> shape;
};

using images_T = std::vector<std::unique_ptr<shaped_image_T>>;

std::vector<byte> randomBlock(rng_T& rng) {
    switch (pick(rng, 0, 4)) {
    case 0: return encodeImage(shapedPicture(rng, 60, 51, 0, 0));  // a solid tile
    case 1: return encodeImage(shapedPicture(rng, pick(rng, 1, 80), pick(rng, 1, 70), 0, 0));
    case 2: return encodeImage(shapedPicture(rng, pick(rng, 1, 80), pick(rng, 1, 70), pick(rng, 1, 40), 0));
    case 3: return encodeImage(shapedPicture(rng, pick(rng, 2, 80), pick(rng, 1, 70), 0, pick(rng, 1, 6)));
    default:
        return encodeImage(shapedPicture(rng, pick(rng, 500, 700), pick(rng, 1, 20), pick(rng, 0, 10), 3));
    }
}

std::unique_ptr<shaped_image_T> randomImage(rng_T& rng) {
    return std::make_unique<shaped_image_T>(randomBlock(rng));
}

struct call_T {
    word x;
    word y;
    const shaped_image_T* image;
    bool shaped;  // passed with its shape, else without one
};

// An area the caller fills once the images are drawn.
struct area_T {
    word x, y, width, height;
};

// A clearDevice before call `at`.
struct clear_T {
    std::size_t at;
    byte fill;
};

// A bar before call `at`, after the clear there.
struct bar_T {
    std::size_t at;
    word x, y, width, height;
    byte color;
};

// Calls clustered so that they overlap a lot, stacks among them, and some
// placed at the edges: right of column 580, lines near 447, negative lines.
// One call in `unshaped` comes without its shape (none when 0).
std::vector<call_T> randomCalls(rng_T& rng, const images_T& images, int count, int unshaped = 0) {
    std::vector<call_T> calls;
    while (static_cast<int>(calls.size()) < count) {
        const shaped_image_T* image =
            images[static_cast<std::size_t>(pick(rng, 0, static_cast<int>(images.size()) - 1))].get();
        int x = pick(rng, 0, 620);
        int y = pick(rng, -60, 460);
        if (pick(rng, 0, 9) == 0) y = pick(rng, 440, 449);
        if (pick(rng, 0, 9) == 0) x = pick(rng, 580, 639);
        for (int z = pick(rng, 0, 4); z >= 0; --z, y -= 13)
            calls.push_back({static_cast<word>(x), static_cast<word>(y), image,
                             unshaped == 0 || pick(rng, 1, unshaped) != 1});
    }
    return calls;
}

class TImageBatch : public testing::Test {
protected:
    void SetUp() override {
        enginePowerOn(script_T{});
        for (int i = 0; i < MAX_BUFFER; ++i) ASSERT_TRUE(allocateVirtualBuffer(i));
    }
    void TearDown() override { freeVirtualBuffer(); }

    static std::vector<byte> buffer() {
        std::vector<byte> all;
        for (int i = 0; i < MAX_BUFFER; ++i)
            all.insert(all.end(), virtual_buffer[i], virtual_buffer[i] + BUFFER_LENGTH);
        return all;
    }

    // The buffer after the calls, over a patterned background, with or without a batch.
    // Areas are told to the batch halfway through the calls and filled after.
    // Before call clears[k].at (calls.size() for after the last one) the
    // image is cleared with clears[k].fill; in a batch the batch holds it.
    // The bars come there too, after the clears.
    static std::vector<byte> drawn(const std::vector<call_T>& calls, bool batched,
                                   const std::vector<area_T>& areas = {},
                                   const std::vector<clear_T>& clears = {},
                                   const std::vector<bar_T>& bars = {}) {
        for (int y = 0; y < VIRTUAL_LINES; ++y)
            for (int x = 0; x < MAX_X_LINE; ++x) *pixelAddress(x, y) = static_cast<byte>(x * 7 + y * 3 + 1);
        auto clear_before = [&](std::size_t i) {
            for (const clear_T& c : clears)
                if (c.at == i) clearDevice(c.fill);
            for (const bar_T& b : bars)
                if (b.at == i) bar(b.x, b.y, b.width, b.height, b.color);
        };
        if (batched) beginImageBatch();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (i == calls.size() / 2)
                for (const area_T& a : areas) fillAfterImageBatch(a.x, a.y, a.width, a.height);
            clear_before(i);
            const call_T& call = calls[i];
            putImage(call.x, call.y, call.image->block.data(),
                     call.shaped ? call.image->shape.get() : nullptr);
        }
        clear_before(calls.size());
        if (batched) endImageBatch();
        for (const area_T& a : areas) bar(a.x, a.y, a.width, a.height, 0xEE);
        return buffer();
    }

    static void expectSame(const std::vector<call_T>& calls, const std::vector<area_T>& areas = {},
                           const std::vector<clear_T>& clears = {}, const std::vector<bar_T>& bars = {}) {
        const std::vector<byte> at_once = drawn(calls, false, areas, clears, bars);
        const std::vector<byte> batched = drawn(calls, true, areas, clears, bars);
        ASSERT_EQ(at_once.size(), batched.size());
        for (std::size_t i = 0; i < at_once.size(); ++i) {
            const std::size_t line = i / BUFFER_LENGTH * BUFFER_LINE + i % BUFFER_LENGTH / MAX_X_LINE;
            ASSERT_EQ(at_once[i], batched[i]) << "column " << i % MAX_X_LINE << ", line " << line;
        }
    }
};

// Both builds of the passes, where the processor has AVX2.
TEST_F(TImageBatch, RandomScenesMatchDrawingAtOnce) {
    const bool avx2 = batch_uses_avx2;
    for (bool use_avx2 : {false, true}) {
        if (use_avx2 && !avx2) continue;
        batch_uses_avx2 = use_avx2;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(seed);
            rng_T rng(seed);
            images_T images;
            for (int i = pick(rng, 1, 12); i > 0; --i) images.push_back(randomImage(rng));
            expectSame(randomCalls(rng, images, pick(rng, 1, 700), seed % 3 == 0 ? pick(rng, 1, 40) : 0));
        }
    }
    batch_uses_avx2 = avx2;
}

// Areas filled after the batch, as the view's borders are: left out of the
// images, and the same bytes once filled. Some reach past the buffer's
// edges, as bar allows, some overlap, some start below line 0 of others.
TEST_F(TImageBatch, AreasFilledAfterTheBatchMatchDrawingAtOnce) {
    const bool avx2 = batch_uses_avx2;
    for (bool use_avx2 : {false, true}) {
        if (use_avx2 && !avx2) continue;
        batch_uses_avx2 = use_avx2;
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(seed);
            rng_T rng(seed + 500);
            images_T images;
            for (int i = pick(rng, 1, 8); i > 0; --i) images.push_back(randomImage(rng));
            std::vector<area_T> areas;
            for (int i = pick(rng, 1, 5); i > 0; --i) {
                int x = pick(rng, 0, 639);
                int y = pick(rng, 0, 2) == 0 ? 0 : pick(rng, 0, 447);
                if (!areas.empty() && pick(rng, 0, 1) == 0) {  // right under the last one, or one line lower
                    x = areas.back().x;
                    y = std::min(areas.back().y + areas.back().height + pick(rng, 0, 1), 447);
                }
                areas.push_back(area_T{static_cast<word>(x), static_cast<word>(y),
                                       static_cast<word>(pick(rng, 1, 700 - x)),
                                       static_cast<word>(pick(rng, 1, 460 - y))});
            }
            expectSame(randomCalls(rng, images, pick(rng, 1, 500)), areas);
        }
    }
    batch_uses_avx2 = avx2;
}

// Two areas one line apart leave that line to the images; two that touch
// leave nothing between them.
TEST_F(TImageBatch, AreasOneLineApartLeaveTheLineBetween) {
    rng_T rng(7);
    const shaped_image_T image(encodeImage(shapedPicture(rng, 60, 40, 0, 0)));
    const std::vector<call_T> calls{{150, 30, &image, true}, {151, 80, &image, true}};
    expectSame(calls, {{100, 0, 200, 50}, {100, 51, 200, 50}});
    expectSame(calls, {{100, 0, 200, 50}, {100, 50, 200, 50}, {100, 101, 200, 50}});
}

// A clear in an open batch wipes what was queued before it and lies under
// what comes after, as at once: first, in the middle, twice, last, with
// images without a shape (which draw the batch so far) and areas between.
TEST_F(TImageBatch, ClearsInTheBatchMatchClearingAtOnce) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        rng_T rng(seed + 900);
        images_T images;
        for (int i = pick(rng, 1, 8); i > 0; --i) images.push_back(randomImage(rng));
        const std::vector<call_T> calls =
            randomCalls(rng, images, pick(rng, 1, 400), seed % 4 == 0 ? pick(rng, 1, 30) : 0);
        std::vector<clear_T> clears;
        for (int i = pick(rng, 1, 3); i > 0; --i)
            clears.push_back({i == 1 && seed % 2 == 0
                                  ? 0U
                                  : static_cast<std::size_t>(pick(rng, 0, static_cast<int>(calls.size()))),
                              static_cast<byte>(pick(rng, 0, 255))});
        std::vector<area_T> areas;
        if (seed % 3 == 0) areas = {{0, 0, 640, 32}, {0, 0, 30, 448}, {600, 0, 30, 448}};
        expectSame(calls, areas, clears);
    }
}

// A bar in an open batch lies over the images before it and under those
// after it, as at once: bars anywhere (past the buffer's edges too, as bar
// allows), with clears, areas and images without a shape among them.
TEST_F(TImageBatch, BarsInTheBatchMatchDrawingAtOnce) {
    rng_T rng(11);
    const shaped_image_T tile(encodeImage(shapedPicture(rng, 60, 51, 0, 0)));
    // The bar over a queued image, then an image over the bar.
    expectSame({{100, 100, &tile, true}, {130, 110, &tile, true}}, {}, {{0, 0}}, {{1, 110, 120, 20, 10, 9}});
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        rng.seed(seed + 1700);
        images_T images;
        for (int i = pick(rng, 1, 8); i > 0; --i) images.push_back(randomImage(rng));
        const std::vector<call_T> calls =
            randomCalls(rng, images, pick(rng, 1, 400), seed % 4 == 0 ? pick(rng, 1, 30) : 0);
        const int last = static_cast<int>(calls.size());
        std::vector<bar_T> bars;
        for (int i = pick(rng, 1, 6); i > 0; --i) {
            const int x = pick(rng, 0, 9) == 0 ? pick(rng, 600, 660) : pick(rng, 0, 639);
            const int y = pick(rng, 0, 9) == 0 ? pick(rng, 430, 460) : pick(rng, 0, 447);
            bars.push_back({static_cast<std::size_t>(pick(rng, 0, last)), static_cast<word>(x),
                            static_cast<word>(y), static_cast<word>(pick(rng, 0, 200)),
                            static_cast<word>(pick(rng, 0, 120)), static_cast<byte>(pick(rng, 0, 255))});
        }
        std::vector<clear_T> clears;
        if (seed % 2 == 0) clears.push_back({static_cast<std::size_t>(pick(rng, 0, last)), 3});
        std::vector<area_T> areas;
        if (seed % 3 == 0) areas = {{0, 0, 640, 32}, {0, 0, 30, 448}, {600, 0, 30, 448}};
        expectSame(calls, areas, clears, bars);
    }
}

// Where the images cover nearly all of the image, the cleared batch fills
// only the gaps: tiles on the view's grid with cells left out, persons
// among them, under the view's borders.
TEST_F(TImageBatch, AClearedBatchFillsTheGapsBetweenItsImages) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        rng_T rng(seed + 1300);
        const shaped_image_T tile(encodeImage(shapedPicture(rng, 60, 51, 0, 0)));
        const shaped_image_T person(encodeImage(shapedPicture(rng, 20, 40, 5, 0)));
        std::vector<call_T> calls;
        for (int y = -28; y < VIRTUAL_LINES; y += 14)
            for (int x = (y / 14) % 2 == 0 ? 0 : 30; x <= 570; x += 60) {
                if (pick(rng, 0, 19) == 0) continue;
                calls.push_back({static_cast<word>(x), static_cast<word>(y), &tile, true});
                if (pick(rng, 0, 29) == 0)
                    calls.push_back({static_cast<word>(x + 5), static_cast<word>(y - 30), &person, true});
            }
        expectSame(calls, {{0, 0, 640, 32}, {0, 0, 30, 448}, {600, 0, 30, 448}}, {{0, 0}});
    }
}

// Beyond the queue's room the batch is drawn in parts; still the same bytes.
TEST_F(TImageBatch, MoreCallsThanTheBatchHolds) {
    rng_T rng(99);
    images_T images;
    for (int i = 0; i < 150; ++i) images.push_back(randomImage(rng));
    expectSame(randomCalls(rng, images, 20000));
}

TEST_F(TImageBatch, OutsideABatchOrWhenDisabledImagesAreDrawnAtOnce) {
    rng_T rng(3);
    const shaped_image_T image(encodeImage(shapedPicture(rng, 10, 10, 0, 0)));
    clearDevice(0);
    putImage(5, 5, image.block.data(), image.shape.get());
    EXPECT_NE(*pixelAddress(9, 9), 0);
    clearDevice(0);
    image_batching_enabled = false;
    beginImageBatch();
    putImage(5, 5, image.block.data(), image.shape.get());
    EXPECT_NE(*pixelAddress(9, 9), 0);
    endImageBatch();
    image_batching_enabled = true;
    clearDevice(0);
    beginImageBatch();
    putImage(5, 5, image.block.data(), image.shape.get());
    EXPECT_EQ(*pixelAddress(9, 9), 0);
    endImageBatch();
    EXPECT_NE(*pixelAddress(9, 9), 0);
}

// Debug builds notice an announced area that was not filled afterwards,
// and only that.
TEST_F(TImageBatch, DebugBuildsCheckThatAnnouncedAreasAreFilled) {
    rng_T rng(5);
    const shaped_image_T image(encodeImage(shapedPicture(rng, 60, 51, 0, 0)));
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "filled" : "left alone");
        clearDevice(0);
        beginImageBatch();
        fillAfterImageBatch(0, 0, 30, 448);
        fillAfterImageBatch(600, 400, 100, 100);  // reaching past the buffer, as bar allows
        putImage(10, 10, image.block.data(), image.shape.get());
        endImageBatch();
        if (fill) {
            bar(0, 0, 30, 448, 0);
            bar(600, 400, 100, 100, 9);
        }
#ifdef NDEBUG
        EXPECT_TRUE(imageBatchPromiseKept());
#else
        EXPECT_EQ(imageBatchPromiseKept(), fill);
#endif
    }
}

}  // namespace
