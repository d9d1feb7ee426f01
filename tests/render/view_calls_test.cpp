// The calls one frame makes to putImage and bar, recorded through the link
// seam, against the view's rules on small fixture maps.
#include "graphics/batch/image_batch.h"
#include "graphics/graphic_data.h"
#include "pc/pc.h"
#include "tests/render/recording_seam.h"
#include "tests/render/view_fixture.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

const view_case_T VIEWER{false, 0};

enum TDrawnKind : byte { Edrawn_tile, Edrawn_person, Edrawn_other };

// One putImage call, told by which table entry it draws.
struct drawn_T {
    TDrawnKind what;
    int index;
    int x;
    int y;
    const image_shape_T* shape;
    bool operator==(const drawn_T&) const = default;
};

std::ostream& operator<<(std::ostream& out, const drawn_T& d) {
    const char* what = d.what == Edrawn_tile ? "tile" : d.what == Edrawn_person ? "person" : "other";
    return out << what << '[' << d.index << "] at (" << d.x << ", " << d.y << ") shape " << d.shape;
}

drawn_T classify(const recorded_call_T& call) {
    for (int i = 0; i < MAX_TILE; i++) {
        if (call.image == tile_data[i]) return {Edrawn_tile, i, call.x, call.y, call.shape};
    }
    for (int i = 0; i < MAX_CHARA; i++) {
        if (call.image == object_data[i]) return {Edrawn_person, i, call.x, call.y, call.shape};
    }
    return {Edrawn_other, -1, call.x, call.y, call.shape};
}

// Positions as putImage receives them: a negative line arrives as 65536 - n.
drawn_T tileAt(int index, int x, int y) {
    return {Edrawn_tile, index, static_cast<word>(x), static_cast<word>(y), tile_shape[index]};
}

drawn_T personAt(int index, int x, int y) {
    return {Edrawn_person, index, static_cast<word>(x), static_cast<word>(y), object_shape[index]};
}

// Where the viewer's and the editor's rules put a person standing on a
// stack of `height` at reference point `at`.
drawn_T personOn(int index, axis_T at, int height) {
    if (program->editor_view) return personAt(index, at.x_axis, at.y_axis - 13 * (height + 1) - 32);
    return personAt(index, at.x_axis + 5, at.y_axis - 13 * (height + 1) - 35);
}

// The copy test for a flat cell (z = 0).
bool flatCopyShown(axis_T at) {
    if (program->editor_view) return at.x_axis < 600 - 30 * VIEW_INSET;
    return at.x_axis >= 0 && at.x_axis < 600 && at.y_axis < 440;
}

class TViewCalls : public ::testing::Test {
protected:
    void start(const view_case_T& view) {
        setUpView(view);
        // Every entry gets a shape of its own, which shows which table
        // entry's shape travels with an image.
        const std::vector<byte> empty_image = {2, 0, 0xFF, 0xFF};
        for (int i = 0; i < MAX_TILE; i++) installImage(tile_data[i], tile_shape[i], empty_image);
        for (int i = 0; i < MAX_CHARA; i++) installImage(object_data[i], object_shape[i], empty_image);
        // The recorded calls draw nothing, so there is nothing to batch.
        image_batching_enabled = false;
        fillMap(0, 0, 0);
    }
    void TearDown() override {
        image_batching_enabled = true;
        tearDownView();
    }

    static std::vector<drawn_T> frame() {
        recorded_calls.clear();
        drawScroll();
        std::vector<drawn_T> drawn;
        for (const recorded_call_T& call : recorded_calls) {
            if (call.kind == Ecall_put_image) drawn.push_back(classify(call));
        }
        return drawn;
    }

    static std::vector<drawn_T> only(const std::vector<drawn_T>& drawn, TDrawnKind what, int first,
                                     int last) {
        std::vector<drawn_T> kept;
        for (const drawn_T& d : drawn) {
            if (d.what == what && d.index >= first && d.index <= last) kept.push_back(d);
        }
        return kept;
    }
};

// ---- the diamond: which cells, where, in which order ------------------------

struct diamond_case_T {
    view_case_T view;
    std::size_t cells_read;
};

class TViewDiamond : public TViewCalls, public ::testing::WithParamInterface<diamond_case_T> {};

// Person 1's number in every cell makes every cell read visible: each one
// draws a person, and (flat, height 0) at most one tile copy right before it.
TEST_P(TViewDiamond, ReadsEveryLeftCellBackToFrontAtItsReferencePoint) {
    start(GetParam().view);
    fillMap(0, 0, 1);
    const int person_image = person[1]->returnCharaIndex();

    const std::vector<offset_T> cells = cellsRead(expectedRadius());
    ASSERT_EQ(cells.size(), GetParam().cells_read);
    std::vector<drawn_T> expected;
    for (offset_T cell : cells) {
        const axis_T at = referencePoint(cell);
        if (flatCopyShown(at)) expected.push_back(tileAt(0, at.x_axis, at.y_axis));
        expected.push_back(personOn(person_image, at, 0));
    }
    EXPECT_EQ(frame(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryInset, TViewDiamond,
                         ::testing::Values(diamond_case_T{VIEWER, 410}, diamond_case_T{{false, 3}, 410},
                                           diamond_case_T{{true, 0}, 410}, diamond_case_T{{true, 1}, 371},
                                           diamond_case_T{{true, 2}, 333}, diamond_case_T{{true, 3}, 298},
                                           diamond_case_T{{true, 4}, 264}));

// ---- the centre ------------------------------------------------------------

struct centre_case_T {
    view_case_T view;
    axis_T main_character_cell;
};

class TViewCentre : public TViewCalls, public ::testing::WithParamInterface<centre_case_T> {};

TEST_P(TViewCentre, PutsTheMainCharactersCellAtItsPlace) {
    start(GetParam().view);
    map->writeMap(Emap_tile, PLAYER_X, PLAYER_Y, 1);
    const std::vector<drawn_T> marker = only(frame(), Edrawn_tile, 4, 7);
    const axis_T at = GetParam().main_character_cell;
    EXPECT_EQ(marker, std::vector<drawn_T>{tileAt(4, at.x_axis, at.y_axis)});
}

INSTANTIATE_TEST_SUITE_P(EveryInset, TViewCentre,
                         ::testing::Values(centre_case_T{VIEWER, {300, 238}},
                                           centre_case_T{{false, 4}, {300, 238}},  // the viewer has no inset
                                           centre_case_T{{true, 0}, {300, 238}},
                                           centre_case_T{{true, 3}, {300, 238}},
                                           centre_case_T{{true, 4}, {300, 266}}));

// ---- one stack and its person --------------------------------------------

struct stack_case_T {
    const char* name;
    view_case_T view;
    offset_T cell;
    byte height;
    std::vector<int> copy_lines;  // lines of the copies drawn, bottom first
};

class TViewStack : public TViewCalls, public ::testing::WithParamInterface<stack_case_T> {};

// Person 2 turned (facing 3, frame 1) so its image is not the first of its eight.
TEST_P(TViewStack, DrawsTheCopiesTheRulesLetThroughThenThePerson) {
    const stack_case_T& c = GetParam();
    start(c.view);
    person[2]->warpXY(10, 10);
    person[2]->moveXY(1, 0);
    fillMap(0, 0, 0);
    setCell(c.cell.x, c.cell.y, 1, c.height, 2);
    const int person_image = person[2]->returnCharaIndex();
    ASSERT_EQ(person_image, 15);

    const axis_T at = referencePoint(c.cell);
    const offset_T centre = expectedCentre();
    const int tile_image = map->readMap(Emap_tile, static_cast<int16>(centre.x + c.cell.x),
                                        static_cast<int16>(centre.y + c.cell.y));
    std::vector<drawn_T> expected;
    for (int line : c.copy_lines) expected.push_back(tileAt(tile_image, at.x_axis, line));
    expected.push_back(personOn(person_image, at, c.height));

    const std::vector<drawn_T> drawn = frame();
    std::vector<drawn_T> of_the_cell = only(drawn, Edrawn_tile, 4, 7);
    const std::vector<drawn_T> persons = only(drawn, Edrawn_person, 0, MAX_CHARA - 1);
    of_the_cell.insert(of_the_cell.end(), persons.begin(), persons.end());
    EXPECT_EQ(of_the_cell, expected);

    // The person comes right after the cell's own copies.
    const auto person_call = std::find(drawn.begin(), drawn.end(), expected.back());
    ASSERT_NE(person_call, drawn.end());
    if (!c.copy_lines.empty()) {
        EXPECT_EQ(*(person_call - 1), expected[expected.size() - 2]);
    }
}

std::string stackCaseName(const ::testing::TestParamInfo<stack_case_T>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    CopyTests, TViewStack,
    ::testing::Values(
        // Viewer: a copy needs its top on line 0 or lower, and its base above line 440.
        stack_case_T{"ViewerTopRowTwoCopies", VIEWER, {5, -15}, 5, {14, 1}},
        stack_case_T{"ViewerSecondRowThreeCopies", VIEWER, {5, -14}, 5, {28, 15, 2}},
        stack_case_T{"ViewerBaseOnLine434", VIEWER, {-6, 4}, 2, {434, 421, 408}},
        stack_case_T{"ViewerBaseOnLine448NoCopies", VIEWER, {-6, 5}, 3, {}},
        stack_case_T{"ViewerFlatCell", VIEWER, {-3, -7}, 0, {238}},
        // Editor: only the column decides; lines are left to putImage.
        stack_case_T{"EditorBaseOnLine448", {true, 0}, {-6, 5}, 3, {448, 435, 422, 409}},
        stack_case_T{"EditorTopRowEveryCopy", {true, 0}, {5, -15}, 5, {14, 1, -12, -25, -38, -51}},
        stack_case_T{"EditorInset1LastColumnPersonOnly", {true, 1}, {-6, 5}, 3, {}},
        stack_case_T{"EditorInset1BelowTheImage", {true, 1}, {-7, 5}, 3, {462, 449, 436, 423}},
        stack_case_T{"EditorInset4LastTileColumn", {true, 4}, {-2, -3}, 1, {280, 267}},
        stack_case_T{"EditorInset4PastTheTileColumns", {true, 4}, {-2, -2}, 1, {}}),
    stackCaseName);

// A person in the right half of the diamond is never read, however near.
TEST_F(TViewCalls, RightHalfCellsAreNotRead) {
    start(VIEWER);
    for (int16 x = -20; x <= 20; x++) {
        for (int16 y = -20; y <= 20; y++) {
            if (x + y >= 0) setCell(x, y, 1, 3, 2);
        }
    }
    const std::vector<drawn_T> drawn = frame();
    EXPECT_TRUE(only(drawn, Edrawn_person, 0, MAX_CHARA - 1).empty());
    // Left neighbours of raised cells get edge bits (tile 0 + 1, 2 or 3), but tile 1 never shows.
    EXPECT_TRUE(only(drawn, Edrawn_tile, 4, 7).empty());
}

// ---- the map's edge ---------------------------------------------------------

struct edge_case_T {
    view_case_T view;
    int16 player_x;
    int16 player_y;
};

class TViewEdge : public TViewCalls, public ::testing::WithParamInterface<edge_case_T> {};

// Tile 1 and person 2 everywhere on the map: outside it a cell shows
// tile_data[0] once and nobody.
TEST_P(TViewEdge, CellsOffTheMapShowTileZeroAndNobody) {
    start(GetParam().view);
    fillMap(1, 0, 2);
    placeMainCharacter(GetParam().player_x, GetParam().player_y);
    const offset_T centre = expectedCentre();
    const int person_image = person[2]->returnCharaIndex();

    std::vector<drawn_T> expected;
    for (offset_T cell : cellsRead(expectedRadius())) {
        const bool inside =
            insideMap(static_cast<int16>(centre.x + cell.x), static_cast<int16>(centre.y + cell.y));
        const axis_T at = referencePoint(cell);
        if (flatCopyShown(at)) expected.push_back(tileAt(inside ? 4 : 0, at.x_axis, at.y_axis));
        if (inside) expected.push_back(personOn(person_image, at, 0));
    }
    EXPECT_EQ(frame(), expected);
}

INSTANTIATE_TEST_SUITE_P(Corners, TViewEdge,
                         ::testing::Values(edge_case_T{VIEWER, 0, 0}, edge_case_T{VIEWER, 99, 99},
                                           edge_case_T{VIEWER, 0, 99}, edge_case_T{{true, 0}, 0, 0},
                                           edge_case_T{{true, 4}, 99, 0}));

// ---- cells whose bytes have no image -----------------------------------------

struct no_image_case_T {
    const char* name;
    byte tile;
    bool null_entry;  // tile_data[4 * tile + 3] never loaded (the cell is raised: edge bits 3)
};

class TViewNoTileImage : public TViewCalls, public ::testing::WithParamInterface<no_image_case_T> {};

TEST_P(TViewNoTileImage, DrawsNoCopyButThePerson) {
    const no_image_case_T& c = GetParam();
    start(VIEWER);
    if (c.null_entry) {
        freeBlock(tile_data[4 * c.tile + 3]);
        tile_data[4 * c.tile + 3] = nullptr;
    }
    const offset_T cell{-4, -2};
    setCell(cell.x, cell.y, c.tile, 2, 3);
    const axis_T at = referencePoint(cell);

    const std::vector<drawn_T> drawn = frame();
    for (const drawn_T& d : drawn) {
        ASSERT_NE(d.what, Edrawn_other) << d;
        const bool on_the_stack =
            d.x == at.x_axis && (d.y == at.y_axis || d.y == at.y_axis - 13 || d.y == at.y_axis - 26);
        EXPECT_FALSE(d.what == Edrawn_tile && on_the_stack) << d;
    }
    const std::vector<drawn_T> persons = only(drawn, Edrawn_person, 0, MAX_CHARA - 1);
    EXPECT_EQ(persons, std::vector<drawn_T>{personOn(person[3]->returnCharaIndex(), at, 2)});
}

std::string noImageName(const ::testing::TestParamInfo<no_image_case_T>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, TViewNoTileImage,
                         ::testing::Values(no_image_case_T{"TileByte6", 6, false},
                                           no_image_case_T{"TileByte63", 63, false},
                                           no_image_case_T{"TileByte7", 7, false},
                                           no_image_case_T{"UnloadedImage", 1, true}),
                         noImageName);

// The cells around a bare one still draw their copies: exactly one copy
// fewer than on the flat map.
TEST_F(TViewCalls, TileByteAboveFiveLeavesOnlyItsOwnCellBare) {
    start(VIEWER);
    const std::size_t flat = only(frame(), Edrawn_tile, 0, MAX_TILE - 1).size();
    setCell(-4, -2, 6, 0, 0);
    EXPECT_EQ(only(frame(), Edrawn_tile, 0, MAX_TILE - 1).size(), flat - 1);
}

class TViewPersonByte : public TViewCalls, public ::testing::WithParamInterface<byte> {};

TEST_P(TViewPersonByte, AboveThreeShowsTilesAndNoPerson) {
    start({true, 0});
    const std::vector<drawn_T> empty_map = frame();
    fillMap(0, 0, GetParam());
    EXPECT_EQ(frame(), empty_map);
}

INSTANTIATE_TEST_SUITE_P(Bytes, TViewPersonByte, ::testing::Values(byte{4}, byte{5}, byte{255}));

// ---- borders ---------------------------------------------------------------

struct bar_T {
    word x, y, x_len, y_len;
    byte color;
    bool operator==(const bar_T&) const = default;
};

std::ostream& operator<<(std::ostream& out, const bar_T& b) {
    return out << "bar(" << b.x << ", " << b.y << ", " << b.x_len << ", " << b.y_len << ", " << int{b.color}
               << ")";
}

struct border_case_T {
    view_case_T view;
    std::vector<bar_T> bars;
};

class TViewBorders : public TViewCalls, public ::testing::WithParamInterface<border_case_T> {};

TEST_P(TViewBorders, BarsComeLastAndCoverTheInset) {
    start(GetParam().view);
    fillMap(0, 0, 1);
    frame();
    std::vector<bar_T> bars;
    bool drawn_after_a_bar = false;
    for (const recorded_call_T& call : recorded_calls) {
        if (call.kind == Ecall_bar) bars.push_back({call.x, call.y, call.width, call.height, call.color});
        else if (!bars.empty()) drawn_after_a_bar = true;
    }
    EXPECT_EQ(bars, GetParam().bars);
    EXPECT_FALSE(drawn_after_a_bar);
}

const std::vector<bar_T> SIDE_BARS = {{0, 0, 30, 448, 0}, {600, 0, 30, 448, 0}};

INSTANTIATE_TEST_SUITE_P(
    EveryInset, TViewBorders,
    ::testing::Values(
        border_case_T{VIEWER, SIDE_BARS}, border_case_T{{false, 2}, SIDE_BARS},
        border_case_T{{true, 0}, SIDE_BARS},
        border_case_T{{true, 1}, {{30, 0, 570, 46, 0}, {30, 46, 30, 402, 0}, {570, 46, 30, 402, 0}}},
        border_case_T{{true, 2}, {{60, 0, 510, 60, 0}, {60, 60, 30, 388, 0}, {540, 60, 30, 388, 0}}},
        border_case_T{{true, 3}, {{90, 0, 450, 74, 0}, {90, 74, 30, 374, 0}, {510, 74, 30, 374, 0}}},
        border_case_T{{true, 4}, {{120, 0, 390, 88, 0}, {120, 88, 30, 360, 0}, {480, 88, 30, 360, 0}}}));

}  // namespace
