// Where the shipped world lies, seen from the program file, and when a
// program reads it instead of the start folder's files.
#include "base/utf8_path.h"
#include "graphics/graphic_data.h"
#include "host/launch/launch.h"
#include "host/launch/program_file.h"
#include "world/map.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* DATA_FILES[] = {"_TAMO.DAT", "MAP.DAT"};

bool world_chosen = false;  // by --world NAME, before the shipped world is thought of

// A name counts under any form (a directory, a link to nowhere): such a
// folder is read exactly as before, with the messages that go with it.
bool holdsEither(const fs::path& folder) {
    std::error_code ignored;
    for (const char* name : DATA_FILES) {
        if (fs::exists(fs::symlink_status(folder / name, ignored))) return true;
    }
    return false;
}

bool holdsBoth(const fs::path& folder) {
    std::error_code ignored;
    for (const char* name : DATA_FILES) {
        if (!fs::is_regular_file(folder / name, ignored)) return false;
    }
    return true;
}

}  // namespace

std::string shippedWorldFolderOf(const std::string& program_file) {
    if (program_file.empty()) return "";
    for (const char* place : shippedWorldPlaces()) {
        const fs::path folder = (utf8Path(program_file).parent_path() / place).lexically_normal();
        if (holdsBoth(folder)) return folder.string();
    }
    return "";
}

std::string shippedWorldFolder() { return shippedWorldFolderOf(programFile()); }

std::string worldFolderFor(const std::string& start_folder, const std::string& program_file) {
    if (holdsEither(utf8Path(start_folder))) return "";
    return shippedWorldFolderOf(program_file);
}

void readWorldFrom(const char* name, const std::string& folder, const std::string& said) {
    // The engine keeps these for the whole run.
    static std::string graphic_data, map_file;
    graphic_data = folder + "/_TAMO.DAT";
    map_file = folder + "/MAP.DAT";
    GRAPHIC_DATA_FILE = graphic_data.c_str();
    MAP_FILE_NAME = map_file.c_str();
    world_chosen = true;
    std::fprintf(stderr, "%s: %s\n", name, said.c_str());
    saveIntoStartFolder(name, folder);
}

void useShippedWorldWhenHereIsNone(const char* name) {
    if (world_chosen) return;
    std::error_code failed;
    const fs::path here = fs::current_path(failed);
    if (failed) return;
    const std::string folder = worldFolderFor(here.string(), programFile());
    if (folder.empty()) return;
    readWorldFrom(name, folder,
                  "no _TAMO.DAT or MAP.DAT in " + here.string() + "; using the shipped world in " + folder);
}
