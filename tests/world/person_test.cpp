// A person's creation, parameters and image.
#include "graphics/graphic_data.h"
#include "pc/pc.h"
#include "world_fixture.h"

#include <cstring>

namespace {

using PersonTest = WorldTest;

TEST_F(PersonTest, NewPersonStandsAtTheOriginFacingZero) {
    const TPerson fresh(2);
    EXPECT_EQ(fresh.returnNumber(), 2);
    EXPECT_EQ(fresh.returnX(), 0);
    EXPECT_EQ(fresh.returnY(), 0);
    EXPECT_EQ(fresh.returnFace(), 0);
    EXPECT_EQ(fresh.returnFaceCount(), 0);
    // These two names come from SetUp, which creates persons 1 to 3 and fills them from
    // PERSON_PARAMETERS; `fresh` is a separate object outside that array.
    EXPECT_STREQ(person[1]->returnName(), "Varkel");
    EXPECT_STREQ(person[3]->returnName(), "Odrina");
}

TEST_F(PersonTest, NameKeepsItsFirstSixteenCharacters) {
    person[1]->setParameter("ABCDEFGHIJKLMNOPQRST", 1, 2, 3, 4);
    // Twenty letters go in and A to P, the first sixteen, come back. The empty name set next must
    // leave none of them behind.
    EXPECT_STREQ(person[1]->returnName(), "ABCDEFGHIJKLMNOP");
    person[1]->setParameter("", 1, 2, 3, 4);
    EXPECT_STREQ(person[1]->returnName(), "");
}

TEST_F(PersonTest, ImageFollowsNumberFrameAndFacing) {
    makeBlankMap();
    // The bytes stay unset because only their addresses are compared.
    byte fake[MAX_CHARA];
    for (int i = 0; i < MAX_CHARA; i++) object_data[i] = &fake[i];
    stand(2, 50, 50);
    // Person 2 starts at (2 - 1) * 8 = 8; frame 0 and facing 0 add nothing.
    EXPECT_EQ(person[2]->returnCharaTile(), &fake[8]);
    // Facings 0..3 through steps left, down, up, right; the frame flips each time.
    const int16 steps[][2] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
    for (int face = 0; face < 4; face++) {
        person[2]->moveXY(steps[face][0], steps[face][1]);
        // The frame starts at 0, so the first and third steps show frame 1: facing 2 gives 8 + 4 +
        // 2 = 14.
        const int frame = face % 2 == 0 ? 1 : 0;
        EXPECT_EQ(person[2]->returnCharaIndex(), 8 + frame * 4 + face);
        EXPECT_EQ(person[2]->returnCharaTile(), &fake[8 + frame * 4 + face]);
    }
    // `fake` ends with this test while object_data outlives it, so no pointer into it may stay.
    for (byte*& image : object_data) image = nullptr;
}

TEST_F(PersonTest, NumberWithoutImagesShowsNothing) {
    for (const int16 number : std::initializer_list<int16>{0, 4, -1, 200}) {
        const TPerson stranger(number);
        EXPECT_EQ(stranger.returnCharaTile(), nullptr) << number;
    }
}

TEST_F(PersonTest, PersonThatCannotBeHadStopsEachProgramItsWay) {
    struct case_T {
        const program_T* rules;
        int status;
        const char* output;
    };
    const case_T cases[] = {{&VIEWER_LIKE, 1, "Person Allocation Error\n"},
                            {&EDITOR_LIKE, 203, "Runtime error 203 at TPerson.\n"}};
    for (const case_T& c : cases) {
        // powerOnAgain itself creates three persons and selects the viewer's rules, so the case's
        // rules and the failing allocations have to be set after it.
        powerOnAgain();
        program = c.rules;
        failAllocationsAfter(0);
        const run_result_T result = scriptRun([] { new TPerson(1); });
        EXPECT_EQ(result.exit_status, c.status) << c.rules->name;
        EXPECT_EQ(result.output, c.output) << c.rules->name;
    }
}

}  // namespace
