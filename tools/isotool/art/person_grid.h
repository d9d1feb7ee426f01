#pragma once
// A person's source: art/persons/<name>.txt, eight pictures drawn as
// character grids, one character per pixel.
//
//   person <number> <name>       number 1..3
//   legend                       then lines "<char> <palette index>", up to "end";
//   s 97                         '.' is always transparent
//   end
//   image facing <0..3> frame <0..1>
//   ..ss..                       grid lines, taken as they stand, up to "end"
//   end
//
// Facing: 0 lower left, 1 lower right, 2 upper left, 3 upper right on screen.
#include "graphics/encoder.h"

#include <array>
#include <string>

constexpr int PERSON_IMAGES = 8;
constexpr int PERSON_MAX_COLUMNS = 60;
constexpr int PERSON_MAX_LINES = 64;

struct person_art_T {
    int number = 0;
    std::string name;
    std::array<picture_T, PERSON_IMAGES> images;  // index frame * 4 + facing
};

person_art_T readPersonGrid(const std::string& path);
