#pragma once
// The tile recipe: art/tiles.txt describes each of the six ground kinds by
// its colours and its surface pattern; the block shape is the same for all
// and lives in tile_shape.cpp.
//
//   tile <number> <name>             starts a kind, numbers 0..5 each once
//   top <first> <count>              palette ramp of the top face, dark to light
//   side <first> <count>             ramp of the two side faces
//   lip <first> <count> <lines>      ramp and depth of the band under the top edge
//   texture <pattern> <percent> <seed>
//                                    surface pattern: speckle, tufts, waves, stones,
//                                    cobbles or drifts, how dense, and its seed
//   accent <first> <count> <percent> extra dots (flowers, pebbles) and how many
//   rim <light> <dark>               the two lines that mark a height step
#include <array>
#include <string>

constexpr int GROUND_KINDS = 6;

enum pattern_T {
    Epattern_speckle,
    Epattern_tufts,
    Epattern_waves,
    Epattern_stones,
    Epattern_cobbles,
    Epattern_drifts
};

struct ramp_T {
    int first = 0;
    int count = 1;
    // Entry at `level`, held within the ramp.
    int at(int level) const { return first + (level < 0 ? 0 : level >= count ? count - 1 : level); }
};

struct ground_kind_T {
    std::string name;
    ramp_T top, side, lip;
    int lip_lines = 0;
    pattern_T pattern = Epattern_speckle;
    int density = 0;  // percent
    unsigned seed = 0;
    ramp_T accent;
    int accent_density = 0;  // percent
    int rim_light = 0, rim_dark = 0;
};

using ground_kinds_T = std::array<ground_kind_T, GROUND_KINDS>;

ground_kinds_T readTileRecipe(const std::string& path);
