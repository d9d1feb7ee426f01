// Whole frames with the real blitter and bars over tiny fixture images:
// the borders hold colour 0, wide persons are cut at the right edge, the
// frame reaches the screen, and a few golden frames pin the picture
// (golden/NAME.png; tests/render/golden_frame.h says how to look at one
// that differs and how to rewrite them).
#include "graphics/encoder.h"
#include "graphics/graphic_data.h"
#include "graphics/image.h"
#include "host/headless/headless_host.h"
#include "platform/video.h"
#include "tests/render/golden_frame.h"
#include "tests/render/view_fixture.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr byte WIDE_PERSON_COLOUR = 250;

// A tile: a block seen from above, its top face a 60 x 28 diamond and its
// two sides 23 lines deep, each face in a colour of the image's own.
bool onTopFace(int column, int line) {
    return std::abs(2 * column - 59) * 14 + std::abs(2 * line - 27) * 30 <= 2 * 30 * 14;
}

picture_T tilePicture(int index) {
    constexpr int SIDE_DEPTH = TILE_Y_SIZE - 28;
    picture_T rows(TILE_Y_SIZE);
    for (int line = 0; line < TILE_Y_SIZE; line++) {
        for (int column = 0; column < TILE_X_SIZE; column++) {
            int face = TRANSPARENT;
            if (onTopFace(column, line)) {
                face = 0;
            } else {
                for (int depth = 1; depth <= SIDE_DEPTH && face == TRANSPARENT; depth++) {
                    if (line - depth >= 14 && onTopFace(column, line - depth)) face = column < 30 ? 1 : 2;
                }
            }
            rows[line].push_back(face == TRANSPARENT ? TRANSPARENT : 32 + 8 * index + face);
        }
    }
    return rows;
}

// A person: 20 x 40 with a transparent stripe, so what lies behind shows.
picture_T personPicture(int index) {
    picture_T rows(40);
    for (auto& row : rows) {
        for (int column = 0; column < 20; column++) row.push_back(column == 7 ? TRANSPARENT : 224 + index);
    }
    return rows;
}

picture_T widePicture() { return picture_T(20, std::vector<int>(100, WIDE_PERSON_COLOUR)); }

void install(byte*& entry, image_shape_T*& shape, const picture_T& picture) {
    installImage(entry, shape, encodeImage(picture));
}

byte pixel(int x, int y) { return *pixelAddress(x, y); }

bool rectangleIsBlank(int x, int y, int width, int height) {
    for (int line = y; line < y + height; line++) {
        for (int column = x; column < x + width; column++) {
            if (pixel(column, line) != 0) return false;
        }
    }
    return true;
}

void placePerson(int k, int16 x, int16 y) {
    person[k]->setX(x);
    person[k]->setY(y);
    map->writeMap(Emap_person, x, y, static_cast<byte>(k));
}

// ---- fixture ----------------------------------------------------------------

class TViewFrame : public ::testing::Test {
protected:
    void start(const view_case_T& view) {
        setUpView(view);
        for (int i = 0; i < MAX_TILE; i++) install(tile_data[i], tile_shape[i], tilePicture(i));
        for (int i = 0; i < MAX_CHARA; i++) install(object_data[i], object_shape[i], personPicture(i));
    }
    void TearDown() override { tearDownView(); }

    // Blank after every frame whatever was drawn there: the top lines and
    // the two side bars, or the inset's top band and side bars.
    static void expectBordersBlank() {
        const int inset = program->editor_view ? VIEW_INSET : 0;
        if (inset == 0) {
            EXPECT_TRUE(rectangleIsBlank(0, 0, 640, 32));
            EXPECT_TRUE(rectangleIsBlank(0, 0, 30, 448));
            EXPECT_TRUE(rectangleIsBlank(600, 0, 30, 448));
            return;
        }
        const int x1 = 30 * inset;
        const int y1 = 14 * inset + 32;
        EXPECT_TRUE(rectangleIsBlank(x1, 0, 630 - 2 * x1, y1));
        EXPECT_TRUE(rectangleIsBlank(x1, y1, 30, 448 - y1));
        EXPECT_TRUE(rectangleIsBlank(600 - x1, y1, 30, 448 - y1));
    }

    // The frame is presented: lines 32..447 on screen as composed, 0..31 never written.
    static void expectPresented() {
        const std::vector<byte> screen = screenIndices();
        for (int line = 0; line < VIRTUAL_LINES; line++) {
            const byte* shown = screen.data() + line * MAX_X_LINE;
            const bool same = line < 32
                                  ? std::all_of(shown, shown + MAX_X_LINE, [](byte b) { return b == 0; })
                                  : std::equal(shown, shown + MAX_X_LINE, pixelAddress(0, line));
            ASSERT_TRUE(same) << "screen line " << line;
        }
    }

    static void frame(const std::string& golden_name) {
        drawScroll();
        expectBordersBlank();
        expectPresented();
        expectGoldenFrame(golden_name);
    }
};

// The golden scenes: a view, the world the test makes, and the golden's name.
struct golden_scene_T {
    const char* name;
    view_case_T view;
    void (*make_world)();
};

const golden_scene_T GOLDEN_SCENES[] = {
    {"viewer_flat",
     {false, 0},
     [] {
         fillMap(1, 0, 0);
         placePerson(1, PLAYER_X, PLAYER_Y);
         placePerson(2, PLAYER_X + 2, PLAYER_Y);
         placePerson(3, PLAYER_X - 2, PLAYER_Y + 3);
     }},
    // A ridge with its edge tiles, a tower that reaches the top rows, a person on it.
    {"viewer_height_step",
     {false, 0},
     [] {
         fillMap(2, 0, 0);
         for (int16 y = 0; y < MAX_MAP_Y; y++) {
             for (int16 x = 50; x < MAX_MAP_X; x++) map->writeMap(Emap_height, x, y, 2);
         }
         setCell(2, -10, 3, 9, 0);
         setCell(-6, 4, 4, 4, 2);
         placePerson(1, PLAYER_X, PLAYER_Y);
     }},
    {"viewer_map_edge",
     {false, 0},
     [] {
         fillMap(3, 1, 0);
         placePerson(1, 0, 0);
     }},
    // Person bytes of 4 around the main character; person 2 right of the
    // inset's last tile column, under and beside the right bar.
    {"editor_inset2_person_byte_4",
     {true, 2},
     [] {
         fillMap(5, 0, 4);
         map->writeMap(Emap_height, PLAYER_X + 1, PLAYER_Y, 3);
         placePerson(1, PLAYER_X, PLAYER_Y);
         const offset_T centre = expectedCentre();
         placePerson(2, static_cast<int16>(centre.x - 3), static_cast<int16>(centre.y + 2));
     }},
};

void PrintTo(const golden_scene_T& scene, std::ostream* out) { *out << scene.name; }

class TGoldenFrame : public TViewFrame, public ::testing::WithParamInterface<golden_scene_T> {};

TEST_P(TGoldenFrame, MatchesItsGolden) {
    start(GetParam().view);
    GetParam().make_world();
    frame(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TGoldenFrame, ::testing::ValuesIn(GOLDEN_SCENES),
                         [](const ::testing::TestParamInfo<golden_scene_T>& case_info) {
                             return std::string(case_info.param.name);
                         });

// A person image wider than the room left of column 640 is cut there and
// never runs on into the next line (nor past the last line of the image).
TEST_F(TViewFrame, WidePersonIsCutAtTheRightEdge) {
    for (const view_case_T view : {view_case_T{false, 0}, view_case_T{true, 1}}) {
        SCOPED_TRACE(view.editor ? "editor" : "viewer");
        start(view);
        install(object_data[16], object_shape[16], widePicture());
        fillMap(0, 0, 0);
        setCell(-7, 6, 0, 0, 3);  // x + y = -1: the last column read, its person from line 431 to 450
        const int top = view.editor ? 476 - 13 - 32 : 476 - 13 - 35;
        drawScroll();
        for (int line = top; line < VIRTUAL_LINES; line++) {
            EXPECT_EQ(pixel(639, line), WIDE_PERSON_COLOUR) << "line " << line;
            if (line > top) {
                EXPECT_TRUE(rectangleIsBlank(0, line, 30, 1)) << "line " << line;
            }
        }
        tearDownView();
    }
}

}  // namespace
