#pragma once
// A world for the view's tests: the scripted PC, the off-screen image,
// persons 1..3 and a map filled by the test, under a viewer-like or an
// editor-like program.
#include "base/types.h"
#include "platform/program.h"
#include "render/scroll.h"

#include <vector>

struct image_shape_T;

struct view_case_T {
    bool editor;
    word inset;  // VIEW_INSET; the viewer ignores it
};

// Where the main character stands unless a test moves it: far enough from
// every edge that the whole diamond lies inside the map.
constexpr int16 PLAYER_X = 50;
constexpr int16 PLAYER_Y = 50;

void setUpView(const view_case_T& view);
void tearDownView();

// Installs a copy of a sound image block with its shape into a table entry
// and its shape entry, in place of the ones there; the engine's reset frees
// them.
byte* installImage(byte*& entry, image_shape_T*& shape, const std::vector<byte>& block);

void placeMainCharacter(int16 x, int16 y);
void fillMap(byte tile, byte height, byte standing);
// Map cell at offset (x, y) from the diamond's centre.
void setCell(int16 x, int16 y, byte tile, byte height, byte standing);

struct offset_T {
    int16 x;
    int16 y;
};

// The centre that the current view should use: main character + (3, 7),
// + (4, 6) in the editor at its narrowest.
offset_T expectedCentre();
int16 expectedRadius();
// Offsets of the cells a frame reads, in drawing order: rows of increasing
// y, each with decreasing x, only |x| + |y| <= R and x + y <= -1.
std::vector<offset_T> cellsRead(int16 radius);
axis_T referencePoint(offset_T cell);
