// isotool world-link DATA_DIR prints the web page's link to the world in
// DATA_DIR (world_link.h); isotool world-unlink LINK OUT_DIR writes the
// world a link holds into OUT_DIR. Both ways are byte for byte: the files
// that world-unlink writes are the files world-link read, or the page's.
//
// A world whose _TAMO.DAT is the shipped one travels as its map alone, and
// comes back with the shipped _TAMO.DAT, which isotool finds beside its
// own program file as the programs find theirs.
#include "tools/isotool/world_link.h"
#include "host/launch/launch.h"
#include "host/launch/program_file.h"
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/folder_update.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/map_check.h"
#include "world/map.h"

#include <sys/stat.h>
#include <cstdio>

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// The shipped _TAMO.DAT: beside an installed isotool as beside the
// programs, or in the build tree's data folder (isotool lies in
// build/tools/isotool/). "" when there is none.
std::string shippedGraphicData() {
    std::string folder = shippedWorldFolder();
    if (folder.empty()) {
        const std::string tree = joinPath(parentFolder(parentFolder(programFile())), "../data");
        if (exists(joinPath(tree, "_TAMO.DAT"))) folder = tree;
    }
    return folder.empty() ? "" : joinPath(folder, "_TAMO.DAT");
}

std::vector<byte> readGraphicData(const std::string& path) {
    return readWholeFile(path, LARGEST_GRAPHIC_DATA_FILE, "graphic data file");
}

// failData unless the engine's loader would take these bytes.
void requireSoundPictures(const std::vector<byte>& bytes, const std::string& what) {
    graphic_file_T file;
    const findings_T found = examineGraphicData(bytes, bytes.size(), file);
    if (found.errors() > 0) failData(what + ": " + found.firstError());
}

}  // namespace

int worldLinkCommand(const arguments_T& arguments) {
    if (arguments.size() != 1) failUsage("world-link takes one world folder");
    const std::string& folder = arguments[0];
    if (!isFolder(folder)) failData("the world folder " + folder + " does not exist or is not a folder");
    const std::string map_path = joinPath(folder, "MAP.DAT");
    const input_bytes_T map_file = readMapFile(map_path);
    if (map_file.size > MAP_FILE_SIZE) {
        warn(map_path + ": the " + std::to_string(map_file.size - MAP_FILE_SIZE) +
             " bytes after the first 30000 are never read and are not in the link");
    }
    linked_world_T world{map_file.bytes, {}};
    const std::string pictures_path = joinPath(folder, "_TAMO.DAT");
    if (exists(pictures_path)) {
        world.graphic_data = readGraphicData(pictures_path);
        requireSoundPictures(world.graphic_data, pictures_path);
        const std::string shipped = shippedGraphicData();
        if (shipped.empty()) {
            warn("the shipped world is not beside isotool, so the link carries " + pictures_path +
                 " too, whether or not it is the shipped one");
        } else if (readGraphicData(shipped) == world.graphic_data) {
            world.graphic_data.clear();
        }
    } else {
        std::fprintf(stderr, "isotool: %s has no _TAMO.DAT; the link's world uses the shipped one\n",
                     folder.c_str());
    }
    std::printf("#%s\n", worldLinkFragment(world).c_str());
    return EXIT_SOUND;
}

int worldUnlinkCommand(const arguments_T& arguments) {
    if (arguments.size() != 2) failUsage("world-unlink takes a link and a folder");
    const std::string& folder = arguments[1];
    linked_world_T world = readWorldLink(arguments[0]);
    const bool shipped_pictures = world.graphic_data.empty();
    if (shipped_pictures) {
        const std::string shipped = shippedGraphicData();
        if (shipped.empty()) {
            failData(
                "the link's world uses the shipped _TAMO.DAT, and the shipped world is not beside isotool");
        }
        world.graphic_data = readGraphicData(shipped);
    } else {
        requireSoundPictures(world.graphic_data, "the link's _TAMO.DAT");
    }
    const std::vector<output_file_T> files = {{"MAP.DAT", world.map}, {"_TAMO.DAT", world.graphic_data}};
    // A world already there is never written over; the same files again are fine.
    for (const output_file_T& file : files) {
        const std::string path = joinPath(folder, file.name);
        if (!exists(path)) continue;
        if (isFolder(path)) failData(path + " is a folder; choose another folder for the link's world");
        const input_bytes_T there = readFileStart(path, file.bytes.size());
        if (there.size != file.bytes.size() || there.bytes != file.bytes)
            failData(path + " is there already and differs from the link's; choose an empty folder");
    }
    writeFilesTogether(folder, files, Efolder_may_be_made, false);
    std::printf("wrote %s and %s%s\n", joinPath(folder, "MAP.DAT").c_str(),
                joinPath(folder, "_TAMO.DAT").c_str(), shipped_pictures ? " (the shipped one)" : "");
    return EXIT_SOUND;
}
