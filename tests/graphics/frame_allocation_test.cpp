// A frame allocates nothing, the first one after loading included: every
// image's shape is measured by the loader. Counted through this test
// program's own operator new, which every allocation of C++ code goes
// through, and the PC's allocator, which refuses every block here.
#include "graphics/encoder.h"
#include "graphics/graphic_data.h"
#include "pc/pc.h"
#include "platform/video.h"
#include "tests/render/view_fixture.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

long allocations = 0;

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t bytes) {
    ++allocations;
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
}

// Kept out of line: inlined into the callers of the library's operator new,
// g++ takes these frees for frees of blocks that malloc did not give.
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

class TFrameAllocation : public testing::TestWithParam<view_case_T> {
protected:
    void TearDown() override { tearDownView(); }
};

TEST_P(TFrameAllocation, DrawingAFrameAllocatesNothing) {
    setUpView(GetParam());
    const picture_T tile(51, std::vector<int>(60, 7));
    const picture_T person(40, std::vector<int>(20, 9));
    for (int i = 0; i < MAX_TILE; ++i) installImage(tile_data[i], tile_shape[i], encodeImage(tile));
    for (int i = 0; i < MAX_CHARA; ++i) installImage(object_data[i], object_shape[i], encodeImage(person));
    fillMap(1, 3, 0);
    setCell(-3, -7, 1, 3, 1);
    failAllocationsAfter(0);
    for (int frame = 0; frame < 3; ++frame) {
        const long before = allocations;
        drawScroll();
        EXPECT_EQ(allocations - before, 0) << "frame " << frame;
    }
    failAllocationsAfter(-1);
}

INSTANTIATE_TEST_SUITE_P(EveryView, TFrameAllocation,
                         testing::Values(view_case_T{false, 0}, view_case_T{true, 0}, view_case_T{true, 4}));

}  // namespace
