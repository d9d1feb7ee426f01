// A person's turn: the player's key, or a chase step toward the main character.
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "world_fixture.h"

namespace {

// The two draws are neighbouring values, one on each side of the point where random(2) changes its
// result.
int32 lowDraw() { return 16383; }   // random(2) gives 0
int32 highDraw() { return 16384; }  // random(2) gives 1

// recordKey leaves its arguments here for the test to check once doAction has returned. The start
// value -1 is no map column, so it cannot pass for a real position.
int16 seen_x = -1;
int16 seen_key = 0;
// Reads the position at the moment of the call, which shows whether the walk came first. The
// result 77 is no key code used here, so it can only reach the caller by being passed on.
int16 recordKey(TPerson& self, int16 key_code) {
    seen_x = self.returnX();
    seen_key = key_code;
    return 77;
}
// The global program pointer is set to this object, so it has to outlive the test body that sets
// it.
const program_T RECORDING = {
    .name = "recording",
    .shift_fallback = 16,
    .before_error_message = nullptr,
    .error_exit_status = 1,
    .file_not_found = "",
    .runtime_errors = false,
    .editor_view = false,
    .make_missing_map = nullptr,
    .main_character_key = recordKey,
};

class PersonActionTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        makeBlankMap();
    }
    void TearDown() override {
        // Some tests install a fixed draw, which would otherwise stay in force for whatever test
        // runs next.
        setRandomSource(nullptr);
        WorldTest::TearDown();
    }
};

TEST_F(PersonActionTest, ArrowsWalkTheMainCharacter) {
    struct case_T {
        script_key_T key;
        int16 x, y, face;
    };
    const case_T cases[] = {{keyArrowUp(0), 30, 29, 2},
                            {keyArrowDown(0), 30, 31, 1},
                            {keyArrowLeft(0), 29, 30, 0},
                            {keyArrowRight(0), 31, 30, 3}};
    for (const case_T& c : cases) {
        // stand does not remove the mark of the place a person leaves, so it is cleared by hand
        // before each case.
        map->writeMap(Emap_person, person[1]->returnX(), person[1]->returnY(), 0);
        stand(1, 30, 30);
        press(c.key);
        const int16 code = person[1]->doAction();
        // Adding 256 keeps scan codes apart from character codes, which doAction returns as they
        // are.
        EXPECT_EQ(code, 256 + c.key.scan_code);
        EXPECT_EQ(person[1]->returnX(), c.x);
        EXPECT_EQ(person[1]->returnY(), c.y);
        EXPECT_EQ(person[1]->returnFace(), c.face);
        EXPECT_EQ(personAt(c.x, c.y), 1);
    }
}

TEST_F(PersonActionTest, OtherKeysLeaveTheMainCharacterAsItIs) {
    stand(1, 30, 30);
    // This step makes face and frame nonzero, so a key that reset them would be noticed.
    person[1]->moveXY(0, -1);  // face 2, frame 1, at (30, 29)
    for (const script_key_T& key : {keyEscape(0), keyChar(0, 'a'), keyChar(0, '+'), keyChar(0, ' ')}) {
        press(key);
        EXPECT_EQ(person[1]->doAction(), key.character);
        EXPECT_EQ(person[1]->returnX(), 30);
        EXPECT_EQ(person[1]->returnY(), 29);
        EXPECT_EQ(person[1]->returnFace(), 2);
        EXPECT_EQ(person[1]->returnFaceCount(), 1);
    }
}

TEST_F(PersonActionTest, ProgramDecidesTheResultAfterTheWalk) {
    stand(1, 30, 30);
    program = &RECORDING;
    press(keyArrowRight(0));
    press(keyArrowLeft(0));  // typed ahead: thrown away
    EXPECT_EQ(person[1]->doAction(), 77);
    EXPECT_EQ(seen_x, 31);
    EXPECT_EQ(seen_key, _RIGHT_KEY);
    EXPECT_EQ(person[1]->returnX(), 31);
    EXPECT_FALSE(pressedKey());
}

TEST_F(PersonActionTest, ChaserGivesUpOneAxisByChance) {
    struct case_T {
        int32 (*draw)();
        int16 x, y;
    };
    // The main character is to the right and below, so both axes want a step of +1. A draw of 0
    // gives up the x step and leads to (10, 11); a draw of 1 gives up y and leads to (11, 10).
    const case_T cases[] = {{lowDraw, 10, 11}, {highDraw, 11, 10}};
    for (const case_T& c : cases) {
        map->writeMap(Emap_person, person[2]->returnX(), person[2]->returnY(), 0);
        stand(1, 12, 15);
        stand(2, 10, 10);
        setRandomSource(c.draw);
        EXPECT_EQ(person[2]->doAction(), 0);
        EXPECT_EQ(person[2]->returnX(), c.x);
        EXPECT_EQ(person[2]->returnY(), c.y);
        EXPECT_EQ(personAt(c.x, c.y), 2);
        EXPECT_EQ(personAt(10, 10), 0);
    }
}

TEST_F(PersonActionTest, ChaserNextToTheMainCharacterTurnsButStays) {
    stand(1, 30, 30);
    stand(3, 25, 30);
    // Four passes walk from x 25 to 29, and the last two are refused by the mark on (30, 30). The
    // frame flips on all six, so it ends at 0 again. Both stand on row 30, so the outcome does not
    // hang on a draw.
    for (int pass = 0; pass < 6; pass++) person[3]->doAction();
    EXPECT_EQ(person[3]->returnX(), 29);
    EXPECT_EQ(person[3]->returnY(), 30);
    EXPECT_EQ(person[3]->returnFace(), 3);
    EXPECT_EQ(person[3]->returnFaceCount(), 0);
    EXPECT_EQ(personAt(30, 30), 1);
    EXPECT_EQ(personAt(29, 30), 3);
}

TEST_F(PersonActionTest, ChaserOnTheMainCharactersCellStaysAndTakesTheMark) {
    stand(1, 30, 30);
    stand(2, 40, 40);
    person[2]->moveXY(0, -1);  // face 2, frame 1
    // Only the coordinates are moved next, so the mark left by the step has to go by hand.
    map->writeMap(Emap_person, 40, 39, 0);
    person[2]->setX(30);
    person[2]->setY(30);
    // With no distance left the step is (0, 0): the face stays 2, the frame flips from 1 to 0, and
    // the person's own number replaces the 1 in the cell.
    person[2]->doAction();
    EXPECT_EQ(person[2]->returnX(), 30);
    EXPECT_EQ(person[2]->returnY(), 30);
    EXPECT_EQ(person[2]->returnFace(), 2);
    EXPECT_EQ(person[2]->returnFaceCount(), 0);
    EXPECT_EQ(personAt(30, 30), 2);
}

}  // namespace
