#include "tools/isotool/graphic_file.h"
#include "tools/isotool/tool.h"

#include <cstdio>

std::string recordName(int record) {
    if (record < TILE_RECORDS) return "tile image " + std::to_string(record);
    return "person image " + std::to_string(record - TILE_RECORDS);
}

std::string recordFileName(int record) {
    char name[32];
    if (record < TILE_RECORDS) std::snprintf(name, sizeof name, "tile-%02d.png", record);
    else std::snprintf(name, sizeof name, "person-%02d.png", record - TILE_RECORDS);
    return name;
}
