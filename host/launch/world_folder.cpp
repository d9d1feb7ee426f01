// Where the shipped world lies, seen from the program file.
#include "host/launch/launch.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holdsWorld(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_regular_file(folder / "_TAMO.DAT", ignored) &&
           fs::is_regular_file(folder / "MAP.DAT", ignored);
}

}  // namespace

std::string shippedWorldFolder() {
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed) return "";
    for (const char* place : {"../share/games/isoworld", "../data"}) {
        const fs::path folder = (program.parent_path() / place).lexically_normal();
        if (holdsWorld(folder)) return folder.string();
    }
    return "";
}
