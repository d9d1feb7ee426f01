/*
 * Names a cell for messages in the map's and in Tiled's coordinates, converting with tiledCellOf.
 */
#include "tools/isotool/tiled/tiled_layout.h"

std::string cellName(int x, int y) {
    const tiled_cell_T cell = tiledCellOf(x, y);
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") (Tiled's column " +
           std::to_string(cell.column) + ", row " + std::to_string(cell.row) + ")";
}
