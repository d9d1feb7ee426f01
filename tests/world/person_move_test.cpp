// One step attempt: facing, frame, bounds, the climbing rule, the push; and the jump.
#include "world_fixture.h"

namespace {

// Coordinates and the person layer are separate records of where someone is, and some rules let
// them disagree. expectAt therefore checks the coordinates alone, and the tests check marks
// through personAt.
class PersonMoveTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        makeBlankMap();
    }
    void expectAt(int k, int16 x, int16 y) {
        EXPECT_EQ(person[k]->returnX(), x) << "person " << k;
        EXPECT_EQ(person[k]->returnY(), y) << "person " << k;
    }
};

TEST_F(PersonMoveTest, FacingPrefersTheXStep) {
    stand(2, 50, 50);
    struct case_T {
        int16 x1, y1, face;
    };
    // The last three steps are diagonal: (1, -1) gives face 3 for right, not 2 for up. The final
    // face 3 is then what the (0, 0) step below has to keep.
    const case_T cases[] = {{0, -1, 2}, {0, 1, 1}, {-1, 0, 0}, {1, 0, 3}, {-1, -1, 0}, {1, 1, 3}, {1, -1, 3}};
    for (const case_T& c : cases) {
        person[2]->moveXY(c.x1, c.y1);
        EXPECT_EQ(person[2]->returnFace(), c.face) << c.x1 << "," << c.y1;
    }
    person[2]->moveXY(0, 0);
    EXPECT_EQ(person[2]->returnFace(), 3);
}

TEST_F(PersonMoveTest, StepOffTheMapOnlyTurnsAndFlipsTheFrame) {
    const int16 edges[][4] = {{0, 30, -1, 0}, {99, 30, 1, 0}, {30, 0, 0, -1}, {30, 99, 0, 1}};
    for (const auto& e : edges) {
        stand(1, e[0], e[1]);
        const map_bytes_T before = storeBytes(*map);
        // The frame carries over from one edge to the next, so the test compares it with its
        // earlier value instead of a fixed one.
        const int16 frame = person[1]->returnFaceCount();
        person[1]->moveXY(e[2], e[3]);
        expectAt(1, e[0], e[1]);
        EXPECT_NE(person[1]->returnFaceCount(), frame);
        EXPECT_EQ(storeBytes(*map), before);
        // Takes the mark away so that the next edge starts with a single mark of person 1.
        map->writeMap(Emap_person, e[0], e[1], 0);
    }
    stand(1, 0, 30);
    person[1]->moveXY(-1, 0);
    EXPECT_EQ(person[1]->returnFace(), 0);
}

TEST_F(PersonMoveTest, ClimbsAtMostTwoUnitsAndFallsAnyDepth) {
    struct case_T {
        byte from, to;
        bool moves;
    };
    // The pairs also catch arithmetic in eight bits. 4 to 0 is a fall, yet 0 - 4 wraps to 252 as
    // an unsigned byte and would look like a climb; 0 to 255 is a climb, yet reads as -1 in a
    // signed byte. 253 to 255 is exactly the two units allowed.
    const case_T cases[] = {{1, 3, true},  {1, 4, false},    {4, 0, true},   {0, 2, true},
                            {0, 3, false}, {253, 255, true}, {255, 0, true}, {0, 255, false}};
    for (const case_T& c : cases) {
        map->writeMap(Emap_person, person[1]->returnX(), person[1]->returnY(), 0);
        stand(1, 20, 20);
        setHeight(20, 20, c.from);
        setHeight(21, 20, c.to);
        person[1]->moveXY(1, 0);
        const int16 x = c.moves ? 21 : 20;
        expectAt(1, x, 20);
        EXPECT_EQ(personAt(x, 20), 1) << int(c.from) << "->" << int(c.to);
        // The other cell has to be empty either way: a step clears the cell it leaves, and a
        // refused one must not mark its target.
        EXPECT_EQ(personAt(c.moves ? 20 : 21, 20), 0) << int(c.from) << "->" << int(c.to);
    }
}

TEST_F(PersonMoveTest, RefusedClimbKeepsCellAndMarkButTurnsAndFlips) {
    stand(3, 20, 20);
    setHeight(20, 19, 4);
    person[3]->moveXY(0, -1);
    expectAt(3, 20, 20);
    EXPECT_EQ(person[3]->returnFace(), 2);
    EXPECT_EQ(person[3]->returnFaceCount(), 1);
    EXPECT_EQ(personAt(20, 20), 3);
    EXPECT_EQ(personAt(20, 19), 0);
}

// The person in the way is pushed with the opposite step, here (-1, 0), which explains its face 0
// and its flipped frame. Both marks have to follow the exchange.
TEST_F(PersonMoveTest, MainCharacterSwapsPlacesWithThePersonItWalksInto) {
    stand(1, 20, 20);
    stand(2, 21, 20);
    person[1]->moveXY(1, 0);
    expectAt(1, 21, 20);
    expectAt(2, 20, 20);
    EXPECT_EQ(person[2]->returnFace(), 0);
    EXPECT_EQ(person[2]->returnFaceCount(), 1);
    EXPECT_EQ(personAt(21, 20), 1);
    EXPECT_EQ(personAt(20, 20), 2);
}

TEST_F(PersonMoveTest, PushedPersonThatCannotClimbBackSharesTheCell) {
    stand(1, 20, 20);
    stand(2, 20, 21);
    // Person 1 drops from 4 to 1, which is allowed at any depth. The push back would climb from 1
    // to 4, three units, so person 2 only turns. Both then share (20, 21), and the single mark
    // there names person 1.
    setHeight(20, 20, 4);
    setHeight(20, 21, 1);
    person[1]->moveXY(0, 1);
    expectAt(1, 20, 21);
    expectAt(2, 20, 21);
    EXPECT_EQ(person[2]->returnFace(), 2);
    EXPECT_EQ(personAt(20, 21), 1);
    EXPECT_EQ(personAt(20, 20), 0);
}

// Only the main character pushes; a chaser is refused by a mark of 1 to 3 and keeps its own cell
// and mark.
TEST_F(PersonMoveTest, ChaserDoesNotEnterAMarkedCell) {
    stand(1, 20, 20);
    stand(3, 21, 20);
    person[3]->moveXY(-1, 0);
    expectAt(3, 21, 20);
    expectAt(1, 20, 20);
    EXPECT_EQ(personAt(20, 20), 1);
    EXPECT_EQ(personAt(21, 20), 3);
    // A byte above 3 names nobody and does not block.
    map->writeMap(Emap_person, 22, 20, 9);
    person[3]->moveXY(1, 0);
    expectAt(3, 22, 20);
    EXPECT_EQ(personAt(21, 20), 0);
}

TEST_F(PersonMoveTest, SecondMarkOfAPersonPushesTheRealOne) {
    stand(1, 20, 20);
    stand(2, 60, 60);
    map->writeMap(Emap_person, 21, 20, 2);  // a stray mark from the map file
    // The push goes by the number found in the cell, not by who has those coordinates. Person 2
    // therefore takes the step (-1, 0) from where it really is, (60, 60) to (59, 60), and the
    // stray mark is overwritten by person 1.
    person[1]->moveXY(1, 0);
    expectAt(1, 21, 20);
    expectAt(2, 59, 60);
    EXPECT_EQ(personAt(21, 20), 1);
    EXPECT_EQ(personAt(59, 60), 2);
    EXPECT_EQ(personAt(60, 60), 0);
    EXPECT_EQ(personAt(20, 20), 0);
}

TEST_F(PersonMoveTest, WarpIgnoresHeightsAndOccupants) {
    stand(2, 10, 10);
    stand(3, 5, 5);
    setHeight(5, 5, 200);
    const map_bytes_T before = storeBytes(*map);
    // Coordinates run from 0 to 99, so 149 and -1 are both outside, and such a jump must change
    // neither the position nor the layer.
    person[2]->warpXY(50, 149);
    person[2]->warpXY(-1, 0);
    expectAt(2, 10, 10);
    EXPECT_EQ(storeBytes(*map), before);

    // The climb from 0 to 200 and person 3 in the cell would both stop a step. The jump takes over
    // the mark, which leaves person 3 there without one, and it neither turns the person nor flips
    // the frame.
    person[2]->warpXY(5, 5);
    expectAt(2, 5, 5);
    expectAt(3, 5, 5);
    EXPECT_EQ(personAt(5, 5), 2);
    EXPECT_EQ(personAt(10, 10), 0);
    EXPECT_EQ(person[2]->returnFace(), 0);
    EXPECT_EQ(person[2]->returnFaceCount(), 0);
}

TEST_F(PersonMoveTest, WarpFromOutsideTheMapClearsNothing) {
    map->writeMap(Emap_person, 0, 0, 3);
    // The old position is now off the map, so there is no cell to clear. The mark at (0, 0) is
    // there to show it if the clearing strayed into the map.
    person[1]->setX(-5);
    person[1]->warpXY(0, 1);
    expectAt(1, 0, 1);
    EXPECT_EQ(personAt(0, 0), 3);
    EXPECT_EQ(personAt(0, 1), 1);
}

}  // namespace
