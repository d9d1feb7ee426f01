// The gallery: designed worlds beside the shipped one, each a whole world
// folder <shipped world>/gallery/NAME (art/gallery/ holds their sources).
// --world NAME reads one the way a start folder without a world reads the
// shipped world: from its folder, which is never written, while F2 saves
// into the start folder with a copy of its _TAMO.DAT. The name "shipped"
// is the shipped world itself.
#include "base/utf8_path.h"
#include "host/launch/launch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* SHIPPED_NAME = "shipped";

// A name is lower-case letters only, so no name reaches out of the gallery.
bool isGalleryName(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool holdsWorld(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_regular_file(folder / "_TAMO.DAT", ignored) &&
           fs::is_regular_file(folder / "MAP.DAT", ignored);
}

}  // namespace

std::vector<std::string> galleryNames() {
    std::vector<std::string> names;
    const std::string shipped = shippedWorldFolder();
    if (shipped.empty()) return names;
    names.push_back(SHIPPED_NAME);
    std::error_code failed;
    for (fs::directory_iterator entry(utf8Path(shipped) / "gallery", failed), end; !failed && entry != end;
         entry.increment(failed)) {
        const std::string name = entry->path().filename().string();
        if (isGalleryName(name) && name != SHIPPED_NAME && holdsWorld(entry->path())) names.push_back(name);
    }
    std::sort(names.begin() + 1, names.end());
    return names;
}

std::string galleryWorldFolder(const std::string& name) {
    const std::string shipped = shippedWorldFolder();
    if (shipped.empty() || !isGalleryName(name)) return "";
    if (name == SHIPPED_NAME) return shipped;
    const fs::path folder = utf8Path(shipped) / "gallery" / name;
    return holdsWorld(folder) ? folder.string() : "";
}
