#pragma once
// The ground block every tile image shows, 60 columns by 51 lines:
//
//   line  0          ..##..            top face: a diamond 60 wide, 29 lines,
//   line 14   ##############           corners (29.5,0) (0,14) (59,14) (29.5,28)
//   line 28   |\   ..##..  /|
//             | left  | right|          side faces hang 22 lines under the two
//   line 50    \ lit  | shade/          lower edges; the lowest pixel is line 50
//
// Copies of a stack land 13 lines apart, so a lower copy shows the last 13
// lines of its sides; their dark last line draws the seam between levels.
// Edge bit 1 marks the upper-left edge of the top face, bit 2 the
// upper-right one: the ground changes height there.
#include "graphics/encoder.h"
#include "tools/isotool/art/tile_recipe.h"

constexpr int TILE_COLUMNS = 60;
constexpr int TILE_LINES = 51;
constexpr int TOP_FACE_LINES = 29;
constexpr int SIDE_LINES = 22;

struct span_T {
    int left, right;  // inclusive; left > right when empty
};

// Columns of the top face on line l (empty outside 0..28).
span_T topFaceSpan(int l);
// Lowest line of the top face in column c.
int topFaceBottom(int c);

picture_T makeTile(const ground_kind_T& kind, int edges);
