#pragma once
// The isometric view of one frame.
#include "base/types.h"

constexpr int16 MAP_X_CENTER = 600;
constexpr int16 MAP_Y_CENTER = 294;
constexpr int16 TILE_X_HALF = 30;
constexpr int16 TILE_Y_HALF = 14;
constexpr int16 X_BOUNDARY = 600;
constexpr int16 TILE_X_SIZE = 60;
constexpr int16 TILE_Y_SIZE = 51;
constexpr int16 STACK_STEP = 13;  // lines between the copies of a stack
constexpr int16 DRAWN_CELL_LIMIT = 580;

extern word VIEW_INSET;  // isoedit: 0..4

struct axis_T {
    int16 x_axis;
    int16 y_axis;
};

// Reference point of the cell at offset (x, y) from the diamond's centre.
inline axis_T projectCell(int16 x, int16 y) {
    return {static_cast<int16>(MAP_X_CENTER + TILE_X_HALF * (x + y)),
            static_cast<int16>(MAP_Y_CENTER + TILE_Y_HALF * (y - x))};
}

void drawScroll();
