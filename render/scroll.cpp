// The isometric view: one frame of the diamond of cells around the main
// character, composed back to front in virtual_buffer and then presented.
//
// The viewer and the editor walk the same cells with the same projection;
// they differ in the radius (the editor's VIEW_INSET narrows it), the test
// that lets a tile copy through, where a person stands on its stack, the
// centre at the narrowest inset, and the borders. Those rules sit side by
// side below, chosen by program->editor_view.
#include "render/scroll.h"

#include "graphics/batch/image_batch.h"
#include "graphics/graphic_data.h"
#include "graphics/image.h"
#include "platform/program.h"
#include "platform/video.h"
#include "world/map.h"
#include "world/person.h"

#include <algorithm>
#include <cassert>
#include <cstring>

word VIEW_INSET = 0;

namespace {

constexpr int16 VIEW_RADIUS = 20;
constexpr int16 NARROWEST_INSET = 4;
constexpr int16 COPY_BASE_LIMIT = 440;  // viewer: no copies for a base on this line or lower
constexpr int16 VIEWER_PERSON_SHIFT_X = 5;
constexpr int16 VIEWER_PERSON_LIFT = 35;
constexpr int16 EDITOR_PERSON_LIFT = 32;
constexpr int16 TOP_LINES = 32;  // never shown on screen
constexpr word BAR_WIDTH = 30;

// What one frame's rules are; filled once per frame so the cell loop only
// compares numbers.
struct view_T {
    bool editor;
    int16 inset;  // 0 in the viewer, whatever VIEW_INSET holds
    int16 radius;
    int16 copy_limit;  // editor: tile copies only left of this column
    int16 map_x;       // centre of the diamond
    int16 map_y;
};

view_T frameView() {
    view_T view{};
    view.editor = program->editor_view;
    view.inset = view.editor ? static_cast<int16>(VIEW_INSET) : 0;
    view.radius = static_cast<int16>(VIEW_RADIUS - view.inset);
    view.copy_limit = static_cast<int16>(X_BOUNDARY - TILE_X_HALF * view.inset);
    return view;
}

// The centre lies ahead of the main character so that it stands in the
// left, drawn half of the diamond.
void placeCentre(view_T& view) {
    const TPerson& main_character = *person[MAIN_CHARACTER];
    const int16 x = main_character.returnX();
    const int16 y = main_character.returnY();
    const bool narrowest = view.editor && view.inset == NARROWEST_INSET;
    view.map_x = static_cast<int16>(x + (narrowest ? 4 : 3));
    view.map_y = static_cast<int16>(y + (narrowest ? 6 : 7));
}

// The copy test of each program. Copy z of a stack is drawn when
//   viewer: 0 <= x_axis < X_BOUNDARY, 13 z <= y_axis and y_axis < 440
//   editor: x_axis < 600 - 30 VIEW_INSET
// Either holds for the copies from z = 0 up to some z and for none above,
// so this gives how many copies, from the bottom, are drawn.
int copiesShown(const view_T& view, axis_T at, byte height) {
    if (view.editor) return at.x_axis < view.copy_limit ? height + 1 : 0;
    if (at.x_axis < 0 || at.x_axis >= X_BOUNDARY || at.y_axis < 0 || at.y_axis >= COPY_BASE_LIMIT) return 0;
    return std::min(int{height}, at.y_axis / STACK_STEP) + 1;
}

// An index past the table (a tile byte above 5) or an image that was never
// loaded has nothing to draw; the cell's person still stands there.
void drawStack(const view_T& view, axis_T at, byte number, byte height) {
    if (number >= MAX_TILE || tile_data[number] == nullptr) return;
    const byte* image = tile_data[number];
    const image_shape_T* shape = tile_shape[number];
    const int copies = copiesShown(view, at, height);
    for (int z = 0; z < copies; ++z)
        putImage(static_cast<word>(at.x_axis), static_cast<word>(at.y_axis - STACK_STEP * z), image, shape);
}

// Persons stand right of the drawn tile columns too; putImage clips their
// images at the buffer's right edge when their shape says they reach it.
void drawPerson(const view_T& view, axis_T at, byte number, byte height) {
    if (number < 1 || number > MAX_PERSON) return;
    const TPerson& someone = *person[number];
    const byte* image = someone.returnCharaTile();
    if (image == nullptr) return;  // a person without an image of its own
    const image_shape_T* shape = object_shape[someone.returnCharaIndex()];
    const int top = at.y_axis - STACK_STEP * (height + 1);
    if (view.editor)
        putImage(static_cast<word>(at.x_axis), static_cast<word>(top - EDITOR_PERSON_LIFT), image, shape);
    else
        putImage(static_cast<word>(at.x_axis + VIEWER_PERSON_SHIFT_X),
                 static_cast<word>(top - VIEWER_PERSON_LIFT), image, shape);
}

void drawCell(const view_T& view, int16 x, int16 y, axis_T at) {
    const int16 cell_x = static_cast<int16>(view.map_x + x);
    const int16 cell_y = static_cast<int16>(view.map_y + y);
    const byte number = map->readMap(Emap_tile, cell_x, cell_y);
    const byte height = map->readMap(Emap_height, cell_x, cell_y);
    const byte standing = map->readMap(Emap_person, cell_x, cell_y);
    drawStack(view, at, number, height);
    drawPerson(view, at, standing, height);
}

// A cell is read and drawn when its x_axis, 600 + 30 (x + y), lies left of
// column 580: when x + y is at most this.
constexpr int16 LAST_DRAWN_SUM = -1;
static_assert(MAP_X_CENTER + TILE_X_HALF * LAST_DRAWN_SUM < DRAWN_CELL_LIMIT &&
                  MAP_X_CENTER + TILE_X_HALF * (LAST_DRAWN_SUM + 1) >= DRAWN_CELL_LIMIT,
              "the cells drawn are those with x + y <= LAST_DRAWN_SUM");

// Rows in increasing y, each from its rightmost cell leftwards: every cell
// is drawn after the two cells behind it. Only the left half (x + y < 0)
// is read at all, so each row starts at its rightmost cell there.
void drawDiamond(const view_T& view) {
    int16 wide = 0;
    for (int16 y = static_cast<int16>(-view.radius); y <= view.radius; ++y) {
        const auto first_x = static_cast<int16>(std::min<int>(wide, LAST_DRAWN_SUM - y));
        axis_T at = projectCell(first_x, y);
        for (int16 x = first_x; x >= -wide; --x) {
            drawCell(view, x, y, at);
            at.x_axis = static_cast<int16>(at.x_axis - TILE_X_HALF);
            at.y_axis = static_cast<int16>(at.y_axis + TILE_Y_HALF);
        }
        wide = static_cast<int16>(y < 0 ? wide + 1 : wide - 1);
    }
}

struct area_T {
    word x, y, width, height;
};

// The three areas that are blanked once the cells are drawn: the lines
// above the view and a bar on either side of it.
void borderAreas(const view_T& view, area_T areas[3]) {
    if (view.inset == 0) {
        areas[0] = area_T{0, 0, MAX_X_LINE, TOP_LINES};
        areas[1] = area_T{0, 0, BAR_WIDTH, VIRTUAL_LINES};
        areas[2] = area_T{X_BOUNDARY, 0, BAR_WIDTH, VIRTUAL_LINES};
        return;
    }
    const word x1 = static_cast<word>(TILE_X_HALF * view.inset);
    const word y1 = static_cast<word>(TILE_Y_HALF * view.inset + TOP_LINES);
    areas[0] = area_T{x1, 0, static_cast<word>(X_BOUNDARY + BAR_WIDTH - 2 * x1), y1};
    areas[1] = area_T{x1, y1, BAR_WIDTH, static_cast<word>(VIRTUAL_LINES - y1)};
    areas[2] =
        area_T{static_cast<word>(X_BOUNDARY - x1), y1, BAR_WIDTH, static_cast<word>(VIRTUAL_LINES - y1)};
}

// Told to the image batch before the cells, so that it leaves out what is
// blanked anyway.
void announceBorders(const view_T& view) {
    area_T areas[3];
    borderAreas(view, areas);
    for (const area_T& a : areas) fillAfterImageBatch(a.x, a.y, a.width, a.height);
}

// In the viewer the lines above the view are cleared whole, not by bar.
void blankBorders(const view_T& view) {
    area_T areas[3];
    borderAreas(view, areas);
    if (view.inset == 0) std::memset(virtual_buffer[0], 0, static_cast<std::size_t>(TOP_LINES) * MAX_X_LINE);
    else bar(areas[0].x, areas[0].y, areas[0].width, areas[0].height, 0);
    bar(areas[1].x, areas[1].y, areas[1].width, areas[1].height, 0);
    bar(areas[2].x, areas[2].y, areas[2].width, areas[2].height, 0);
}

}  // namespace

// The batch opens before the clear, so that it holds the clear: it fills
// only what its images leave uncovered.
void drawScroll() {
    beginImageBatch();
    clearDevice(0);
    view_T view = frameView();
    placeCentre(view);
    announceBorders(view);
    drawDiamond(view);
    endImageBatch();
    blankBorders(view);
    assert(imageBatchPromiseKept() && "every area announced to the image batch is blanked");
    flipPage();
}
