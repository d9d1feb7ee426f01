// Which world a program reads: its start folder whenever that holds either
// data file in any form, else the shipped world beside the program file.
#include "host/launch/launch.h"
#include "host/launch/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own empty tree with a start folder and a program folder; a test puts data
// files into it as it needs them.
class WorldFolder : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the name, so leftovers are removed before the folders are made.
        root = fs::temp_directory_path() / ("iso-launch-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "usr/games");
        fs::create_directories(root / "start");
        // Only the path is made, no program file, so the lookup has to work from the path's text.
        program = (root / "usr/games/isoview").string();
        // usr/share/games/isoworld on Linux, usr/games/world on Windows.
        installed = (root / "usr/games" / shippedWorldPlaces().front()).lexically_normal().string();
    }
    void TearDown() override { fs::remove_all(root); }
    static void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    fs::path root;
    std::string installed, program;
};

// An empty result means the start folder itself is read. The shipped world is complete here, so an
// empty result can only come from what the start folder holds.
TEST_F(WorldFolder, StartFolderWithEitherFileIsReadAsAlways) {
    touch(fs::path(installed) / "_TAMO.DAT");
    touch(fs::path(installed) / "MAP.DAT");
    const std::string start = (root / "start").string();
    EXPECT_EQ(worldFolderFor(start, program), installed) << "an empty folder reads the shipped world";

    struct case_T {
        const char* what;
        void (*make)(const fs::path& start);
    };
    // The name alone counts, even for a folder or a dangling link; a check that follows links,
    // such as fs::exists, would miss the latter.
    const case_T cases[] = {
        {"only MAP.DAT", [](const fs::path& s) { touch(s / "MAP.DAT"); }},
        {"only _TAMO.DAT", [](const fs::path& s) { touch(s / "_TAMO.DAT"); }},
        {"a folder named MAP.DAT", [](const fs::path& s) { fs::create_directory(s / "MAP.DAT"); }},
#ifndef _WIN32  // links need privileges on Windows
        {"a link to nowhere named _TAMO.DAT",
         [](const fs::path& s) { fs::create_symlink("gone", s / "_TAMO.DAT"); }},
#endif
    };
    for (const case_T& c : cases) {
        const fs::path folder = root / "case";
        // Without this, the file of an earlier case would decide the later ones.
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.make(folder);
        EXPECT_EQ(worldFolderFor(folder.string(), program), "") << c.what;
    }
}

// The installed folder fills up step by step, from nothing to one file to both, so the checks
// depend on their order.
TEST_F(WorldFolder, ShippedWorldOnlyWhereBothFilesLie) {
    const std::string start = (root / "start").string();
    EXPECT_EQ(worldFolderFor(start, program), "") << "nothing installed";
    touch(fs::path(installed) / "MAP.DAT");
    EXPECT_EQ(worldFolderFor(start, program), "") << "half a world installed";
    touch(fs::path(installed) / "_TAMO.DAT");
    EXPECT_EQ(shippedWorldFolderOf(program), installed);
    EXPECT_EQ(shippedWorldFolderOf(""), "");

    // The build tree: build/isoview/isoview beside build/data.
    touch(root / "build/data/_TAMO.DAT");
    // The folder build/isoview is never created, so on Linux a path that climbs out of it with ..
    // opens only once the .. is folded away.
    touch(root / "build/data/MAP.DAT");
    EXPECT_EQ(shippedWorldFolderOf((root / "build/isoview/isoview").string()),
              (root / "build/data").lexically_normal().string());
}

}  // namespace
