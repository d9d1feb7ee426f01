// Linux: the program file is what /proc/self/exe names. An installed
// program finds its world in ../share/games/isoworld, one in the build tree
// in ../data.
#include "host/launch/program_file.h"

#include <filesystem>
#include <system_error>

std::string programFile() {
    std::error_code failed;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : file.string();
}

const std::vector<const char*>& shippedWorldPlaces() {
    static const std::vector<const char*> places = {"../share/games/isoworld", "../data"};
    return places;
}
