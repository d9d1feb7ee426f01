// isodata <art folder> <output folder>: builds _TAMO.DAT and MAP.DAT from
// the readable sources of the shipped world.
#include "tools/isodata/art_text.h"
#include "tools/isodata/data_files.h"
#include "tools/isodata/map_source.h"

#include <cstdio>
#include <string>

// All sources are read and checked before the first write, so a fault in any of them leaves both
// output files untouched. The exit status tells the cases apart: 2 for a wrong argument count, 1
// for an art fault, 0 when both files are written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: isodata <art folder> <output folder>\n");
        return 2;
    }
    const std::string art = argv[1], out = argv[2];
    try {
        const palette_T palette = readPalette(art + "/palette.txt");
        const ground_kinds_T kinds = readTileRecipe(art + "/tiles.txt");
        const std::vector<person_art_T> persons = readPersons(art + "/persons");
        const std::vector<byte> cells = readMapSource(art + "/map");
        writeBytes(out + "/_TAMO.DAT", graphicDataBytes(palette, kinds, persons));
        writeBytes(out + "/MAP.DAT", cells);
    } catch (const art_error_T& error) {
        std::fprintf(stderr, "isodata: %s\n", error.message.c_str());
        return 1;
    }
    return 0;
}
