#pragma once
// The layer property that keeps the cell bytes a tileset cannot show:
// "X,Y=V" for each such cell, in the map's own coordinates, separated by
// blanks, lowest y first, then lowest x. "12,40=9 3,41=200".
#include "base/types.h"

#include <map>
#include <string>
#include <vector>

struct odd_byte_T {
    int x, y;
    byte value;
};

std::string oddBytesText(const std::vector<odd_byte_T>& cells);
// By layer index (tiledCellOf); failData naming `what` and the entry for
// anything else than X,Y=V with X, Y 0..99 and V 0..255, or a cell named twice.
std::map<int, byte> oddBytesOfText(const std::string& text, const std::string& what);
