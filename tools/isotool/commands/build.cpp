// isotool build ART_DIR OUT_DIR: the readable sources of a world into its
// data files, as the shipped world is built from art/.
//
//   ART_DIR/palette.txt, tiles.txt, persons/*.txt   ->  OUT_DIR/_TAMO.DAT
//   ART_DIR/map/tiles.txt, heights.txt, persons.txt ->  OUT_DIR/MAP.DAT
//
// A folder may hold either half (a map made with map-export needs no art);
// the half it holds must be whole. Every source is read and checked before
// anything is written, and the files are written together (folder_update.h),
// so a broken source never reaches a data file.
#include "tools/isotool/art/data_files.h"
#include "tools/isotool/art/map_source.h"
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/folder_update.h"

#include <sys/stat.h>
#include <cstdio>

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool holdsArt(const std::string& art) {
    for (const char* name : {"palette.txt", "tiles.txt", "persons"}) {
        if (exists(joinPath(art, name))) return true;
    }
    return false;
}

}  // namespace

int buildCommand(const arguments_T& arguments) {
    if (arguments.size() != 2) failUsage("build takes an art folder and an output folder");
    const std::string& art = arguments[0];
    const std::string& out = arguments[1];
    if (!isFolder(art)) failData("the art folder " + art + " does not exist or is not a folder");
    if (!isFolder(out))
        failData("the output folder " + out + " does not exist; make it first (mkdir " + out + ")");
    const bool with_art = holdsArt(art);
    const bool with_map = exists(joinPath(art, "map"));
    if (!with_art && !with_map) {
        failData(art +
                 " holds no world sources: neither palette.txt, tiles.txt and persons/ (for _TAMO.DAT) "
                 "nor map/ (for MAP.DAT)");
    }
    std::vector<output_file_T> files;
    if (with_art) {
        const palette_T palette = readPalette(joinPath(art, "palette.txt"));
        const ground_kinds_T kinds = readTileRecipe(joinPath(art, "tiles.txt"));
        const std::vector<person_art_T> persons = readPersons(joinPath(art, "persons"));
        files.push_back({"_TAMO.DAT", graphicDataBytes(palette, kinds, persons)});
    }
    if (with_map) files.push_back({"MAP.DAT", readMapSource(joinPath(art, "map"))});
    writeFilesTogether(out, files, Efolder_must_exist, false);
    for (const output_file_T& file : files) std::printf("built %s\n", joinPath(out, file.name).c_str());
    if (!with_art)
        std::printf("(%s has no palette.txt, tiles.txt or persons/, so no _TAMO.DAT)\n", art.c_str());
    return EXIT_SOUND;
}
