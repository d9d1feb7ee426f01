/*
 * Gathers the world's files into one play folder, a user's copy going before the shipped one, and
 * makes that the current folder.
 */
#include "host/web/web_world.h"

#include <unistd.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path SHIPPED = "/world/shipped";
const fs::path OWN = "/world/own";
const fs::path PLAY = "/world/play";

void place(const char* name, bool wanted) {
    std::error_code ignored;
    if (!wanted) return;
    // Without an overwrite option copy_file leaves a file already in PLAY as it is.
    if (fs::exists(OWN / name)) fs::copy_file(OWN / name, PLAY / name, ignored);
    else fs::copy_file(SHIPPED / name, PLAY / name, ignored);
}

}  // namespace

void enterWorldFolder() {
    std::error_code ignored;
    const fs::path folder = PLAY;
    fs::create_directories(folder, ignored);
    place("_TAMO.DAT", true);
    place("MAP.DAT", !fs::exists(OWN / "no-map"));
    fs::current_path(folder, ignored);
}
