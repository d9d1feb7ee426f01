#pragma once
// The view's rules written out once more, independently of render/: which
// image goes where in one frame, back to front, and which rectangles the
// borders blank. The SDL peer composes its frame from this, and the pixel
// count of the growth benchmark is taken from it.
#include "graphics/graphic_data.h"
#include "platform/program.h"
#include "render/scroll.h"
#include "world/map.h"
#include "world/person.h"

#include <vector>

struct placement_T {
    bool is_person;
    int index;  // into tile_data or object_data
    int x;
    int y;
};

struct blank_T {
    int x, y, width, height;
};

// putImage draws nothing for a top line outside 0..447 (a negative line
// arrives as a large unsigned one).
inline bool lineDrawn(int y) { return y >= 0 && y < 448; }

template <class Sink>
void walkCell(Sink& sink, int inset, bool editor, int xa, int ya, int16 cx, int16 cy) {
    const byte number = map->readMap(Emap_tile, cx, cy);
    const byte height = map->readMap(Emap_height, cx, cy);
    const byte standing = map->readMap(Emap_person, cx, cy);
    if (number < MAX_TILE && tile_data[number] != nullptr) {
        for (int z = 0; z <= height; ++z) {
            const int top = ya - 13 * z;
            const bool shown =
                editor ? xa < 600 - 30 * inset : xa >= 0 && xa < 600 && 13 * z <= ya && ya < 440;
            if (shown && lineDrawn(top)) sink(placement_T{false, number, xa, top});
        }
    }
    if (standing < 1 || standing > MAX_PERSON) return;
    const TPerson& someone = *person[standing];
    if (someone.returnCharaTile() == nullptr) return;
    const int top = ya - 13 * (height + 1) - (editor ? 32 : 35);
    const int left = editor ? xa : xa + 5;
    if (lineDrawn(top)) sink(placement_T{true, someone.returnCharaIndex(), left, top});
}

// Calls sink(placement_T) for every image the frame draws, in drawing order.
template <class Sink>
void walkView(Sink&& sink) {
    const bool editor = program->editor_view;
    const int inset = editor ? VIEW_INSET : 0;
    const int radius = 20 - inset;
    const TPerson& main_character = *person[MAIN_CHARACTER];
    const bool narrowest = editor && inset == 4;
    const int map_x = main_character.returnX() + (narrowest ? 4 : 3);
    const int map_y = main_character.returnY() + (narrowest ? 6 : 7);
    int wide = 0;
    for (int y = -radius; y <= radius; ++y) {
        int xa = (y + wide) * 30 + 600;
        int ya = (y - wide) * 14 + 294;
        for (int x = wide; x >= -wide; --x) {
            if (xa < 580)
                walkCell(sink, inset, editor, xa, ya, static_cast<int16>(map_x + x),
                         static_cast<int16>(map_y + y));
            xa -= 30;
            ya += 14;
        }
        wide = y < 0 ? wide + 1 : wide - 1;
    }
}

// The border blanks of the frame, after every image.
inline std::vector<blank_T> borderBlanks() {
    const int inset = program->editor_view ? VIEW_INSET : 0;
    if (inset == 0) return {{0, 0, 640, 32}, {0, 0, 30, 448}, {600, 0, 30, 448}};
    const int x1 = 30 * inset;
    const int y1 = 14 * inset + 32;
    return {{x1, 0, 630 - 2 * x1, y1}, {x1, y1, 30, 448 - y1}, {600 - x1, y1, 30, 448 - y1}};
}
