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

constexpr const char* ART_NAMES[] = {"palette.txt", "tiles.txt", "persons"};

bool holdsArt(const std::string& art) {
    for (const char* name : ART_NAMES) {
        if (exists(joinPath(art, name))) return true;
    }
    return false;
}

// The art half, once any of it is there, must be whole: name every part
// that is missing by its path, and say so plainly when the folder given is
// a map's own folder (map-export's three grids) rather than the one above it.
void requireWholeArt(const std::string& art) {
    std::string missing;
    for (const char* name : ART_NAMES) {
        if (exists(joinPath(art, name))) continue;
        if (!missing.empty()) missing += ", ";
        missing += joinPath(art, name) + (std::string(name) == "persons" ? "/" : "");
    }
    if (missing.empty()) return;
    std::string message = "no " + missing + ": building _TAMO.DAT takes palette.txt, tiles.txt and persons/";
    if (!exists(joinPath(art, "palette.txt")) && exists(joinPath(art, "heights.txt")) &&
        exists(joinPath(art, "persons.txt"))) {
        message += "; " + art + " looks like a map's own folder: give the folder that holds it (" +
                   parentFolder(art) + "), whose map/ becomes MAP.DAT";
    }
    failData(message);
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
        requireWholeArt(art);
        const palette_T palette = readPalette(joinPath(art, "palette.txt"));
        const ground_kinds_T kinds = readTileRecipe(joinPath(art, "tiles.txt"));
        const std::vector<person_art_T> persons = readPersons(joinPath(art, "persons"));
        files.push_back({"_TAMO.DAT", graphicDataBytes(palette, kinds, persons)});
    }
    if (with_map) files.push_back({"MAP.DAT", readMapSource(joinPath(art, "map"))});
    writeFilesTogether(out, files, Efolder_must_exist, false);
    for (const output_file_T& file : files) std::printf("built %s\n", joinPath(out, file.name).c_str());
    if (!with_art) {
        std::printf("(no _TAMO.DAT: %s, %s and %s/ are not there; %s/ made MAP.DAT)\n",
                    joinPath(art, "palette.txt").c_str(), joinPath(art, "tiles.txt").c_str(),
                    joinPath(art, "persons").c_str(), joinPath(art, "map").c_str());
    }
    return EXIT_SOUND;
}
