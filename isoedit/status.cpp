// The status line the hosts show on request: where the main character
// stands, the ground there and the view's inset. It is set after every key
// the main character takes, which is when any of it can change.
#include "isoedit/isoedit.h"
#include "pc/pc.h"
#include "render/scroll.h"
#include "world/map.h"
#include "world/person.h"
#include "world/tile_names.h"

#include <cstdio>

namespace isoedit {

const char* groundName(byte tile, char* spare, std::size_t size) {
    if (tile < GROUND_KINDS) return GROUND_NAMES[tile];
    // A map file may hold any byte here.
    std::snprintf(spare, size, "tile %d", tile);
    return spare;
}

void showStatus(const TPerson& self) {
    const int16 x = self.returnX();
    const int16 y = self.returnY();
    char spare[16];
    const char* ground =
        insideMap(x, y) ? groundName(map->m_map_data[y][x][Emap_tile], spare, sizeof spare) : "";
    char status[128];
    std::snprintf(status, sizeof status, "At %d,%d: %s, height %d \u00b7 view inset %d of 4", x, y, ground,
                  map->readMap(Emap_height, x, y), VIEW_INSET);
    setProgramStatus(status);
}

}  // namespace isoedit
