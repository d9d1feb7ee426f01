/*
 * Fills the virtual image with a known pattern, flips it through a scripted card and compares
 * video memory with it byte by byte. startCard keeps the order this needs: power-on, program,
 * buffers, pattern, mode set. The image lies in buffers of 64 lines while video memory is reached
 * in steps of 64 KiB, so the tests concentrate on where those borders fall and on which window
 * takes the writes.
 */
#include "isoview/isoview.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

namespace {

// An image whose every byte differs from its neighbours', so a misplaced
// run cannot go unnoticed.
void fillPattern() {
    for (int y = 0; y < VIRTUAL_LINES; y++) {
        // The values run from 1 to 251 and are never 0, so a drawn pixel cannot pass for the empty
        // border. Pixel (639, 447) gets 10284 % 251 + 1 = 245.
        for (int x = 0; x < MAX_X_LINE; x++)
            *pixelAddress(x, y) = static_cast<byte>((x * 7 + y * 13) % 251 + 1);
    }
}

void startCard(const card_config_T& card) {
    script_T script;
    script.card = card;
    enginePowerOn(script);
    program = &isoview::PROGRAM;
    for (int i = 0; i < MAX_BUFFER; i++) ASSERT_TRUE(allocateVirtualBuffer(i));
    fillPattern();
    initGraph();
}

void expectScreenIsImage() {
    const byte* memory = videoMemory();
    for (int y = 0; y < MAX_Y_LINE; y++) {
        for (int x = 0; x < MAX_X_LINE; x++) {
            const byte expected = (y >= 32 && y < VIRTUAL_LINES) ? *pixelAddress(x, y) : 0;
            ASSERT_EQ(memory[y * MAX_X_LINE + x], expected) << "pixel " << x << "," << y;
        }
    }
}

struct layout_T {
    byte window_a, window_b;
};

TEST(FlipPage, SameScreenOverEveryGranularityAndWindowLayout) {
    const word granularities[] = {64, 32, 16, 8, 4, 2, 1};
    // Each layout has the write bit 0x04 in at least one window: 0x05 with 0x03 puts it in A, 0x03
    // with 0x05 in B.
    const layout_T layouts[] = {{0x07, 0x00}, {0x05, 0x03}, {0x03, 0x05}, {0x07, 0x07}};
    for (word granularity : granularities) {
        for (const layout_T& layout : layouts) {
            SCOPED_TRACE(testing::Message() << "granularity " << granularity << " A " << int(layout.window_a)
                                            << " B " << int(layout.window_b));
            startCard({layout.window_a, layout.window_b, granularity, true, false});
            const unsigned long calls_before = windowControlCalls();
            flipPage();
            EXPECT_EQ(CURRENT_BANK, 4);
            // The last pixel drawn lies at 447 * 640 + 639 = 286719 = 4 * 65536 + 24575, so a flip
            // that starts at position 0 moves the window four times.
            EXPECT_EQ(windowControlCalls() - calls_before, 4U) << "first flip after the mode set";
            expectScreenIsImage();
            // Later flips begin by moving back to position 0.
            *pixelAddress(639, 447) = 0xEE;
            flipPage();
            // Four calls from the first flip, one to go back to 0 and four more make nine.
            EXPECT_EQ(windowControlCalls() - calls_before, 9U);
            // The card counts in units of its granularity: at 16 KiB the shift is 2, and position
            // 4 becomes 16 units.
            EXPECT_EQ(windowPosition(write_bank), 4 << shift_bank);
            expectScreenIsImage();
        }
    }
}

TEST(FlipPage, LastPixelLandsAtPositionFourOffset24575) {
    startCard({});
    *pixelAddress(639, 447) = 0xAB;
    *pixelAddress(5, 31) = 0xCD;
    *pixelAddress(5, 32) = 0xEF;
    flipPage();
    EXPECT_EQ(videoMemory()[4 * 65536 + 24575], 0xAB);
    EXPECT_EQ(videoMemory()[31 * 640 + 5], 0) << "line 31 is never shown";
    EXPECT_EQ(videoMemory()[32 * 640 + 5], 0xEF);
}

TEST(FlipPage, NoWritableWindowShowsNothing) {
    // Window A readable only: write_bank stays 0 and the card drops the writes.
    startCard({0x03, 0x00, 64, true, false});
    flipPage();
    const byte* memory = videoMemory();
    for (unsigned long i = 0; i < MAX_X_LINE * MAX_Y_LINE; i++) ASSERT_EQ(memory[i], 0) << i;
}

TEST(VirtualBuffer, PixelAddressing) {
    startCard({});
    EXPECT_EQ(pixelAddress(0, 0), virtual_buffer[0]);
    EXPECT_EQ(pixelAddress(639, 63), virtual_buffer[0] + 40959);
    EXPECT_EQ(pixelAddress(0, 64), virtual_buffer[1]);
    EXPECT_EQ(pixelAddress(639, 447), virtual_buffer[6] + 40959);
}

}  // namespace
