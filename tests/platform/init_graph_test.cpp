/*
 * Runs initGraph on one scripted card after another and checks what it leaves in read_bank,
 * write_bank and shift_bank, in the video mode and in the colour table. initWith powers the engine
 * on anew for each card and sets the program's rules before the run, because the two programs part
 * ways when no shift fits.
 */
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

namespace {

run_result_T initWith(const card_config_T& card, const program_T& rules) {
    script_T script;
    script.card = card;
    enginePowerOn(script);
    program = &rules;
    return scriptRun([] { initGraph(); });
}

TEST(InitGraph, ChoosesWindowsByTheFourTests) {
    struct case_T {
        byte window_a, window_b;
        word read, write;
    };
    // Window B wins where both qualify, as 0x07 with 0x07 gives 1 and 1. In the last case no
    // window is writable, and write stays 0.
    const case_T cases[] = {
        {0x07, 0x00, 0, 0}, {0x05, 0x03, 1, 0}, {0x03, 0x05, 0, 1}, {0x07, 0x07, 1, 1}, {0x03, 0x00, 0, 0},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(testing::Message() << "A " << int(c.window_a) << " B " << int(c.window_b));
        const run_result_T result = initWith({c.window_a, c.window_b, 64, true, false}, isoview::PROGRAM);
        // Here initGraph returns instead of ending the program, and the run then reports -1.
        EXPECT_EQ(result.exit_status, -1);
        EXPECT_EQ(read_bank, c.read);
        EXPECT_EQ(write_bank, c.write);
        EXPECT_EQ(currentVideoMode(), VESA_MODE);
    }
}

TEST(InitGraph, FindsTheShiftOrFallsBackPerProgram) {
    struct case_T {
        word granularity, isoview_shift, isoedit_shift;
    };
    // The shift is the one for which 64 >> shift equals the granularity: 64 >> 2 = 16, and even 0
    // is met, by 64 >> 7. Granularities 3 and 128 are met by no shift and get the program's own
    // fallback, 16 in isoview and 15 in isoedit.
    const case_T cases[] = {{64, 0, 0}, {32, 1, 1}, {16, 2, 2}, {8, 3, 3},   {4, 4, 4},
                            {2, 5, 5},  {1, 6, 6},  {0, 7, 7},  {3, 16, 15}, {128, 16, 15}};
    for (const case_T& c : cases) {
        SCOPED_TRACE(testing::Message() << "granularity " << c.granularity);
        initWith({0x07, 0, c.granularity, true, false}, isoview::PROGRAM);
        EXPECT_EQ(shift_bank, c.isoview_shift);
        initWith({0x07, 0, c.granularity, true, false}, isoedit::PROGRAM);
        EXPECT_EQ(shift_bank, c.isoedit_shift);
    }
}

TEST(InitGraph, FailuresEndThroughOccurError) {
    card_config_T no_vbe;
    no_vbe.offers_mode_101 = false;
    card_config_T refusing;
    refusing.refuses_mode_101 = true;
    struct case_T {
        card_config_T card;
        const char* output;
    };
    const case_T cases[] = {{no_vbe, "VESA DRIVER not supported.\n"},
                            {refusing, "This mode not supported.\n"}};
    for (const case_T& c : cases) {
        const run_result_T viewer = initWith(c.card, isoview::PROGRAM);
        EXPECT_EQ(viewer.exit_status, 1);
        EXPECT_EQ(viewer.output, c.output);
        const run_result_T editor = initWith(c.card, isoedit::PROGRAM);
        EXPECT_EQ(editor.exit_status, 1);
        EXPECT_EQ(editor.output, c.output);
        // The mode is looked at after the editor's run, the last of the two.
        EXPECT_EQ(currentVideoMode(), TEXT_MODE);
    }
}

TEST(Palette, UploadPassesAll768BytesAndKeepsSixBits) {
    initWith({}, isoview::PROGRAM);
    palette_data_T palette[MAX_PALETTE];
    for (int i = 0; i < MAX_PALETTE; i++) {
        // Red and green fit in six bits already; blue does not for i below 192, so it shows the
        // masking: entry 0 sends 255 and must read back as 63.
        palette[i] = {static_cast<byte>(i & 63), static_cast<byte>((i >> 2) & 63),
                      static_cast<byte>(255 - i)};
    }
    uploadPalette(palette);
    for (int i = 0; i < MAX_PALETTE; i++) {
        ASSERT_EQ(colourTable()[i * 3 + 0], i & 63);
        ASSERT_EQ(colourTable()[i * 3 + 1], (i >> 2) & 63);
        ASSERT_EQ(colourTable()[i * 3 + 2], (255 - i) & 63) << "the DAC keeps six bits";
    }
    setRGB(200, 1, 2, 3);
    EXPECT_EQ(colourTable()[600], 1);
    EXPECT_EQ(colourTable()[601], 2);
    EXPECT_EQ(colourTable()[602], 3);
    // Entry 200 takes bytes 600 to 602. Byte 603 is the red of entry 201, still 201 & 63 = 9, so
    // setRGB has not run over.
    EXPECT_EQ(colourTable()[603], palette[201]._RED);
}

}  // namespace
