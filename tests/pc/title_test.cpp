// The title's unsaved mark: what a host asks before it lets an Escape, a
// closed window or a signal end the run.
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramTitle, TheMarkAtTheEndSaysThereIsUnsavedWork) {
    const struct {
        const char* title;
        bool unsaved;
    } cases[] = {
        {"isoedit \u2014 MAP.DAT *", true},
        {"isoedit \u2014 MAP.DAT", false},
        {"isoview", false},
        {"", false},
        {" *", false},  // a mark with no title before it names no work
        {"isoedit \u2014 MAP.DAT*", false},
        {"isoedit \u2014 * MAP.DAT", false},
    };
    for (const auto& c : cases) EXPECT_EQ(titleMarksUnsaved(c.title), c.unsaved) << "'" << c.title << "'";
}

TEST(ProgramTitle, TheProgramsTitleIsAskedTheSameWay) {
    powerOn(card_config_T{});
    EXPECT_FALSE(unsavedWorkMarked()) << "a PC just powered on holds no work";
    setProgramTitle((std::string("isoedit \u2014 MAP.DAT") + UNSAVED_MARK).c_str());
    EXPECT_TRUE(unsavedWorkMarked());
    setProgramTitle("isoedit \u2014 MAP.DAT");
    EXPECT_FALSE(unsavedWorkMarked());
    powerOn(card_config_T{});
}

}  // namespace
