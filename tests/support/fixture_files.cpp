/*
 * Gives tests a throwaway directory to work in and builds the data files to put there. One guard
 * object makes the folder current and removes it at the end; another makes a folder unwritable
 * meanwhile, changing the process's effective ids where it must. The current directory and those
 * ids belong to the whole process, so the guards have to end in the reverse of the order they
 * began.
 */
#include "tests/support/fixture_files.h"

#include "graphics/encoder.h"

#include <fcntl.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/stat.h>
#ifdef _WIN32
#include "pc/windows_text.h"

#include <windows.h>
#else
#include <unistd.h>
#endif
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

std::string fullDiskReason() {
#ifdef _WIN32
    return windowsErrorText(ERROR_DISK_FULL);
#else
    return std::strerror(ENOSPC);
#endif
}

std::string makeTemporaryFolder(const std::string& prefix) {
    // Seeded once per process, so later calls continue one sequence of names.
    static std::mt19937_64 names{std::random_device{}()};
    for (int attempt = 0; attempt < 100; attempt++) {
        const fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(names()));
        // False means that the name already exists, and another is tried; other failures throw.
        if (fs::create_directory(folder)) {
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
            return folder.string();
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

TDataFolder::TDataFolder() {
    // Saved before the move, since the destructor has to go back there.
    m_previous = fs::current_path().string();
    m_path = makeTemporaryFolder("isodata-");
    fs::current_path(m_path);
}

TDataFolder::~TDataFolder() {
    // Errors go into this variable because a destructor must not throw.
    std::error_code ignored;
    // Leave first: Windows will not remove a process's current directory.
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
}

void TDataFolder::write(const std::string& name, const std::vector<byte>& bytes) const {
    std::ofstream out(utf8Path(m_path + "/" + name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<byte> TDataFolder::read(const std::string& name) const {
    std::ifstream in(utf8Path(m_path + "/" + name), std::ios::binary);
    return std::vector<byte>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::pair<std::string, std::vector<byte>>> TDataFolder::snapshot() const {
    std::vector<std::pair<std::string, std::vector<byte>>> files;
    for (const auto& entry : fs::recursive_directory_iterator(m_path)) {
        const std::string name = fs::relative(entry.path(), m_path).string();
        // A directory is listed too, with no contents, so a newly made empty one also shows.
        files.push_back({name, entry.is_regular_file() ? read(name) : std::vector<byte>{}});
    }
    // Directory iteration has no fixed order; sorting makes two snapshots comparable.
    std::sort(files.begin(), files.end());
    return files;
}

TReadOnlyFolder::TReadOnlyFolder(const std::string& path) : m_path(path) {
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
    // WebAssembly's user ids are fixed and node's file system is the real
    // one's; Windows' folders have no such write permission: never active.
    return;
#else
    constexpr uid_t NOBODY = 65534;
    if (chmod(m_path.c_str(), 0555) != 0) return;
    m_was_root = geteuid() == 0;
    // The group goes first: once the user id is no longer root's, changing the group would be
    // refused.
    if (m_was_root && (setegid(NOBODY) != 0 || seteuid(NOBODY) != 0)) return;
    // Tests the effective ids, where plain access() would ask about the real ones, still root's.
    // Active means that writing is really refused.
    m_active = faccessat(AT_FDCWD, m_path.c_str(), W_OK, AT_EACCESS) != 0;
#endif
}

TReadOnlyFolder::~TReadOnlyFolder() {
#ifndef _WIN32
    if (m_was_root) {
        // The reverse order: root's user id is needed to regain the group. Going on with the wrong
        // ids would upset whatever runs next, so failure aborts.
        if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
#ifdef __linux__
        // Changing ids made the process undumpable; the sanitizers' leak
        // check at exit looks at the process as a debugger would.
        prctl(PR_SET_DUMPABLE, 1);
#endif
    }
    // Comes after the ids are back, as only the owner or root may change the mode.
    chmod(m_path.c_str(), 0700);
#endif
}

namespace {

void appendImage(std::vector<byte>& file, int width, int height, int colour) {
    const picture_T picture(static_cast<std::size_t>(height),
                            std::vector<int>(static_cast<std::size_t>(width), colour));
    const std::vector<byte> block = encodeImage(picture);
    file.insert(file.end(), block.begin(), block.end());
}

}  // namespace

std::vector<byte> fixtureGraphicData(bool one_look_per_person) {
    std::vector<byte> file;
    for (int i = 0; i < 256; i++) {
        // Components stay within 0..63: entry 255 gives 63, 0, 63.
        const byte v = static_cast<byte>(i / 4);
        file.insert(file.end(), {v, static_cast<byte>(63 - v), static_cast<byte>(i % 64)});
    }
    for (int i = 0; i < 24; i++) appendImage(file, 60, 51, 1 + i);
    // Image 10 belongs to person 1 (10 / 8), so its colour is 101 with one look per person and 110
    // otherwise.
    for (int i = 0; i < 24; i++) appendImage(file, 10, 20, 100 + (one_look_per_person ? i / 8 : i));
    return file;
}

fixture_map_T::fixture_map_T() {
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++) set(x, y, 0, 3);
    }
}

fixture_map_T fixtureMap(int x1, int y1, int x2, int y2, int x3, int y3) {
    fixture_map_T map;
    map.set(x1, y1, 2, 1);
    map.set(x2, y2, 2, 2);
    map.set(x3, y3, 2, 3);
    return map;
}
