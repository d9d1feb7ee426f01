// Whole frames through the batch against the same frames drawn image by
// image: random maps, tiles with and without holes, persons, both programs
// and every inset.
#include "graphics/batch/image_batch.h"
#include "graphics/encoder.h"
#include "graphics/graphic_data.h"
#include "graphics/image.h"
#include "platform/video.h"
#include "tests/render/view_fixture.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using rng_T = std::mt19937;

// Both ends are included.
int pick(rng_T& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// Tile-sized diamonds over a block, some with holes; persons narrower and
// ragged, some wider than the view's right edge allows.
picture_T randomPicture(rng_T& rng, bool is_person) {
    const int width = is_person ? pick(rng, 1, 90) : 60;
    const int height = is_person ? pick(rng, 1, 60) : 51;
    // One picture in three has holes, with 1 to 30 in a hundred of its pixels left out.
    const int holes = pick(rng, 0, 2) == 0 ? pick(rng, 1, 30) : 0;
    picture_T picture(static_cast<std::size_t>(height),
                      std::vector<int>(static_cast<std::size_t>(width), TRANSPARENT));
    for (int l = 0; l < height; ++l) {
        for (int c = 0; c < width; ++c) {
            const int from_edge = std::min(c, width - 1 - c) / 2;
            if (l + from_edge < 14 || height - 1 - l + from_edge < 10) continue;
            if (pick(rng, 0, 99) < holes) continue;
            picture[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)] = pick(rng, 1, 255);
        }
    }
    return picture;
}

void installPictures(rng_T& rng) {
    for (int i = 0; i < MAX_TILE; ++i)
        installImage(tile_data[i], tile_shape[i], encodeImage(randomPicture(rng, false)));
    for (int i = 0; i < MAX_CHARA; ++i)
        installImage(object_data[i], object_shape[i], encodeImage(randomPicture(rng, true)));
}

// Tiles 0..5 and some beyond the table, heights 0..8, persons here and there.
void randomMap(rng_T& rng) {
    // The limit is drawn once per map, so some maps are flat and others rise up to 8.
    const int tallest = pick(rng, 0, 8);
    for (auto& row : map->m_map_data) {
        for (auto& cell : row) {
            cell[Emap_tile] = static_cast<byte>(pick(rng, 0, 19) == 0 ? pick(rng, 6, 9) : pick(rng, 0, 5));
            cell[Emap_height] = static_cast<byte>(pick(rng, 0, tallest));
            cell[Emap_person] = static_cast<byte>(pick(rng, 0, 30) == 0 ? pick(rng, 1, 4) : 0);
        }
    }
    for (int k = 1; k <= MAX_PERSON; ++k) {
        person[k]->setX(static_cast<int16>(PLAYER_X + pick(rng, -12, 4)));
        person[k]->setY(static_cast<int16>(PLAYER_Y + pick(rng, -4, 12)));
        // Written after the cells are filled, which would otherwise overwrite it. If two persons
        // land on one cell, the higher number stays.
        map->writeMap(Emap_person, person[k]->returnX(), person[k]->returnY(), static_cast<byte>(k));
    }
    // Each coordinate has, separately, one chance in six of leaving the usual position for one
    // anywhere from -3 to 102.
    placeMainCharacter(static_cast<int16>(pick(rng, 0, 5) == 0 ? pick(rng, -3, 102) : PLAYER_X),
                       static_cast<int16>(pick(rng, 0, 5) == 0 ? pick(rng, -3, 102) : PLAYER_Y));
}

// What the frame before left, of many colours, so that a frame that leaves
// any pixel unwritten shows it.
void scribble() {
    // The sum wraps at 256. Neighbours in a line differ by 7 and those in a column by 3, so pixel
    // (0, 0) holds 1, (1, 0) holds 8 and (0, 1) holds 4.
    for (int y = 0; y < VIRTUAL_LINES; ++y)
        for (int x = 0; x < MAX_X_LINE; ++x) *pixelAddress(x, y) = static_cast<byte>(x * 7 + y * 3 + 1);
}

std::vector<byte> frameBuffer() {
    std::vector<byte> all;
    for (int i = 0; i < MAX_BUFFER; ++i)
        all.insert(all.end(), virtual_buffer[i], virtual_buffer[i] + BUFFER_LENGTH);
    return all;
}

class TBatchedFrame : public testing::TestWithParam<view_case_T> {
protected:
    void TearDown() override {
        // The switch is global, so a test that stopped while it was off would otherwise change the
        // tests after it.
        image_batching_enabled = true;
        tearDownView();
    }
};

TEST_P(TBatchedFrame, RandomMapsGiveTheSameFrameAsDrawingImageByImage) {
    setUpView(GetParam());
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // The inset is below 31, so no two pairs of seed and inset share a random sequence.
        rng_T rng(seed * 31 + GetParam().inset);
        installPictures(rng);
        randomMap(rng);
        image_batching_enabled = false;
        scribble();
        drawScroll();
        // Has to be a copy, because the batched frame is drawn into the same buffers.
        const std::vector<byte> image_by_image = frameBuffer();
        image_batching_enabled = true;
        // Both ways must start from the same background, or pixels that neither one writes would
        // differ.
        scribble();
        drawScroll();
        // Comparing inside ASSERT_TRUE keeps a failure from printing both buffers.
        ASSERT_TRUE(frameBuffer() == image_by_image);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryView, TBatchedFrame,
                         testing::Values(view_case_T{false, 0}, view_case_T{true, 0}, view_case_T{true, 1},
                                         view_case_T{true, 2}, view_case_T{true, 3}, view_case_T{true, 4}));

}  // namespace
