/*
 * Turns a record number into a message name or a PNG file name; from MAX_TILE on, records are
 * persons, counted from 0 again.
 */
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/tool.h"

#include <cstdio>

std::string recordName(int record) {
    if (record < MAX_TILE) return "tile image " + std::to_string(record);
    return "person image " + std::to_string(record - MAX_TILE);
}

std::string recordFileName(int record) {
    char name[32];
    if (record < MAX_TILE) std::snprintf(name, sizeof name, "tile-%02d.png", record);
    else std::snprintf(name, sizeof name, "person-%02d.png", record - MAX_TILE);
    return name;
}
