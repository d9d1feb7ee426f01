// Saving a world that was read from the shipped world's folder: F2 writes
// MAP.DAT into the start folder (the current folder, never the shipped
// one), and that folder gets a copy of the shipped _TAMO.DAT first unless
// it holds one, so that it opens next time as it was saved.
#include "graphics/graphic_data.h"
#include "host/launch/launch.h"
#include "pc/pc.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* GRAPHIC_DATA = "_TAMO.DAT";

std::string shipped_folder;
std::string program_name;

save_outcome_T failure(const std::string& reason) {
    save_outcome_T outcome;
    std::snprintf(outcome.reason, sizeof outcome.reason, "%s", reason.c_str());
    return outcome;
}

void say(const std::string& line) { writeErrorOutput((program_name + ": " + line + "\n").c_str()); }

// The copy holds what the program read of the shipped file, at most what a
// graphic data file can hold: a damaged shipped file of gigabytes is not
// copied whole (it froze the program, filled its memory and the disk).
save_outcome_T copyGraphicData() {
    const std::string from = shipped_folder + "/" + GRAPHIC_DATA;
    std::FILE* in = dosOpenForReading(from.c_str());
    std::vector<byte> bytes(MAX_GRAPHIC_DATA_READ);
    bytes.resize(in != nullptr ? std::fread(bytes.data(), 1, bytes.size(), in) : 0);
    const bool read = in != nullptr && std::ferror(in) == 0;
    const bool closed = in != nullptr && dosCloseFile(in) == 0;
    if (!read || !closed || bytes.empty())
        return failure("the shipped " + std::string(GRAPHIC_DATA) + " cannot be read");
    const save_outcome_T copied = saveFileAtomically(GRAPHIC_DATA, nullptr, bytes.data(), bytes.size());
    if (!copied.saved)
        return failure("the shipped " + std::string(GRAPHIC_DATA) +
                       " cannot be copied first: " + copied.reason);
    return copied;
}

save_outcome_T saveWithGraphicData(const char* name, const char* backup_name, const byte* bytes,
                                   std::size_t length) {
    std::error_code ignored;
    const std::string here = fs::current_path(ignored).string();
    say("the world came from " + shipped_folder + ", which is never written; saving into " + here);
    const bool copy = !fs::exists(fs::symlink_status(GRAPHIC_DATA, ignored));
    if (copy) {
        const save_outcome_T copied = copyGraphicData();
        if (!copied.saved) return copied;
    }
    const save_outcome_T saved = saveFileAtomically(name, backup_name, bytes, length);
    if (!copy) return saved;
    if (saved.saved) {
        say("copied " + std::string(GRAPHIC_DATA) + " into " + here +
            " too, so that the folder holds the whole world");
    } else {
        fs::remove(GRAPHIC_DATA, ignored);  // no half world is left behind
    }
    return saved;
}

}  // namespace

void saveIntoStartFolder(const char* name, const std::string& shipped_world_folder) {
    program_name = name;
    shipped_folder = shipped_world_folder;
    setFileSaver(saveWithGraphicData);
}
