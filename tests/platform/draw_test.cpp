#include "platform/fill_row.h"
#include "platform/frame_writes.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Draw : public testing::Test {
protected:
    void SetUp() override {
        enginePowerOn({});
        for (int i = 0; i < MAX_BUFFER; i++) ASSERT_TRUE(allocateVirtualBuffer(i));
        clearDevice(1);
    }
    void TearDown() override { resetEngine(); }

    // Rows (lines) in which any pixel has the colour 9, and that row's count.
    static std::vector<std::pair<int, int>> rowsOfNine() {
        std::vector<std::pair<int, int>> rows;
        for (int y = 0; y < VIRTUAL_LINES; y++) {
            int n = 0;
            for (int x = 0; x < MAX_X_LINE; x++) n += *pixelAddress(x, y) == 9;
            if (n > 0) rows.push_back({y, n});
        }
        return rows;
    }
};

TEST_F(Draw, ClearDeviceFillsAllSevenBlocks) {
    clearDevice(5);
    for (byte* block : virtual_buffer) {
        for (unsigned i = 0; i < BUFFER_LENGTH; i++) ASSERT_EQ(block[i], 5);
    }
}

// While frame writes are deferred, clearDevice hands its fill to the
// drawer and writes nothing, and bar lets the drawer write out first, then
// fills (a bar that draws nothing asks nothing); registering none again,
// or a reset between runs, makes both write at once.
TEST_F(Draw, DeferredFrameWritesGoThroughTheDrawer) {
    static std::vector<int> seen;  // clears as their fill, bars as -1
    seen.clear();
    const frame_writes_T drawer{[](byte fill) { seen.push_back(fill); },
                                [] {
                                    seen.push_back(-1);
                                    EXPECT_EQ(*pixelAddress(3, 3), 1) << "the drawer writes before the bar";
                                }};
    deferFrameWrites(drawer);
    clearDevice(5);
    bar(2, 2, 4, 4, 9);
    bar(0, 448, 4, 4, 9);
    clearDevice(6);
    EXPECT_EQ(seen, (std::vector<int>{5, -1, 6}));
    EXPECT_EQ(*pixelAddress(0, 0), 1);
    EXPECT_EQ(*pixelAddress(3, 3), 9);
    deferFrameWrites(frame_writes_T{});
    clearDevice(7);
    EXPECT_EQ(*pixelAddress(639, 447), 7);
    deferFrameWrites(drawer);
    resetVideoState();
    clearDevice(4);
    bar(0, 0, 1, 1, 8);
    EXPECT_EQ(*pixelAddress(0, 1), 4);
    EXPECT_EQ(*pixelAddress(0, 0), 8);
    EXPECT_EQ(seen.size(), 3U);
}

TEST_F(Draw, BarCases) {
    struct case_T {
        word x, y, x_len, y_len;
        int first_line, lines, per_row;
    };
    const case_T cases[] = {
        {0, 440, 10, 20, 440, 8, 10},   // stops after line 447
        {0, 60, 640, 10, 60, 10, 640},  // crosses from block 0 into block 1
        {7, 100, 31, 2, 100, 2, 31},    // exactly x_len bytes per row
        {0, 448, 10, 10, 0, 0, 0},      // below the image: nothing
        {0, 10, 10, 0, 0, 0, 0},        // no rows
        {0, 10, 0, 10, 0, 0, 0},        // no columns
        {630, 5, 30, 1, 5, 1, 10},      // clipped at column 640
        {640, 5, 30, 1, 0, 0, 0},       // wholly right of the image
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "bar(" << c.x << "," << c.y << "," << c.x_len << "," << c.y_len << ")");
        clearDevice(1);
        bar(c.x, c.y, c.x_len, c.y_len, 9);
        const auto rows = rowsOfNine();
        ASSERT_EQ(static_cast<int>(rows.size()), c.lines);
        for (int i = 0; i < c.lines; i++) {
            EXPECT_EQ(rows[i].first, c.first_line + i);
            EXPECT_EQ(rows[i].second, c.per_row);
        }
    }
}

TEST_F(Draw, BarFillsExactlyItsWidth) {
    // Rows are filled with overlapping wide stores: none may spill. Both
    // builds of the row fill, where the processor has AVX2; at column 5 and
    // at column 0, where a row may take the whole line.
    const bool avx2 = fill_rows_use_avx2;
    for (bool use_avx2 : {false, true}) {
        if (use_avx2 && !avx2) continue;
        fill_rows_use_avx2 = use_avx2;
        for (word x : {word{5}, word{0}}) {
            for (int width = 1; width <= MAX_X_LINE - x; width++) {
                SCOPED_TRACE(testing::Message() << "AVX2 " << use_avx2 << ", x " << x << ", width " << width);
                clearDevice(1);
                bar(x, 3, static_cast<word>(width), 2, 9);
                const auto rows = rowsOfNine();
                ASSERT_EQ(rows.size(), 2U);
                ASSERT_EQ(rows[0], (std::pair<int, int>{3, width}));
                ASSERT_EQ(rows[1], (std::pair<int, int>{4, width}));
                if (x > 0) {
                    ASSERT_EQ(*pixelAddress(x - 1, 3), 1);
                }
                ASSERT_EQ(*pixelAddress(x, 3), 9);
                ASSERT_EQ(*pixelAddress(x + width - 1, 4), 9);
                if (x + width < MAX_X_LINE) {
                    ASSERT_EQ(*pixelAddress(x + width, 4), 1);
                }
            }
        }
    }
    fill_rows_use_avx2 = avx2;
}

TEST_F(Draw, ClippedBarLeavesTheNextLineAlone) {
    bar(600, 10, 100, 1, 9);
    EXPECT_EQ(*pixelAddress(639, 10), 9);
    EXPECT_EQ(*pixelAddress(0, 11), 1);
}

}  // namespace
