// What killed saves leave: a save killed at any moment leaves the file
// whole (the old or the new one), and the next save removes the hidden
// files of its kind that a process now gone left, and nothing else.
#include "pc/pc.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using files_T = std::vector<std::pair<std::string, std::vector<byte>>>;

// The number of a process that has ended: a child that exits at once.
pid_t goneProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A child that sleeps until it is killed.
pid_t sleepingProcess() {
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    return child;
}

void plant(const std::string& name) { std::ofstream(name) << "left"; }

std::string hidden(const std::string& base, pid_t process) {
    return "." + base + "." + std::to_string(process) + ".tmp";
}

TEST(FileSaveLeftovers, ASaveRemovesWhatDeadSavesOfItsKindLeft) {
    TDataFolder folder;
    const std::vector<byte> bytes(1000, 5);
    ASSERT_TRUE(saveFileAtomically("MAP.DAT", "MAP.BAK", bytes.data(), bytes.size()).saved);
    const pid_t gone = goneProcess();
    const pid_t running = sleepingProcess();
    const std::vector<std::string> removed = {hidden("MAP.DAT", gone), hidden("MAP.BAK", gone)};
    const std::vector<std::string> kept = {
        hidden("MAP.DAT", running),                                      // a save that may still be under way
        hidden("OTHER.DAT", gone),                                       // another file's
        "." + std::string("MAP.DAT.0") + std::to_string(gone) + ".tmp",  // not a name a save gives
        ".MAP.DAT.x.tmp",
        ".MAP.DAT..tmp",
        "MAP.DAT." + std::to_string(gone) + ".tmp",
        hidden("MAP.DAT", gone) + "~",
    };
    for (const std::string& name : removed) plant(name);
    for (const std::string& name : kept) plant(name);
    const pid_t gone_too = goneProcess();
    fs::create_directory(hidden("MAP.DAT", gone_too));  // not a file
    fs::create_symlink("MAP.DAT", hidden("MAP.BAK", gone_too));

    ASSERT_TRUE(saveFileAtomically("MAP.DAT", "MAP.BAK", bytes.data(), bytes.size()).saved);
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory(hidden("MAP.DAT", gone_too)));
    EXPECT_TRUE(fs::is_symlink(hidden("MAP.BAK", gone_too)));
}

TEST(FileSaveLeftovers, SavesKilledAtAnyMomentLeaveAWholeFileAndNothingAfterTheNext) {
    TDataFolder folder;
    constexpr std::size_t SIZE = 3 << 20;
    std::mt19937 random(26);
    for (int trial = 0; trial < 30; trial++) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (byte fill = 1;; fill++) {
                const std::vector<byte> bytes(SIZE, fill);
                saveFileAtomically("MAP.DAT", "MAP.BAK", bytes.data(), bytes.size());
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        if (!fs::exists("MAP.DAT")) continue;  // killed before its first save
        const std::vector<byte> now = folder.read("MAP.DAT");
        ASSERT_EQ(now.size(), SIZE) << "trial " << trial;
        ASSERT_EQ(std::count(now.begin(), now.end(), now[0]), static_cast<long>(SIZE)) << "trial " << trial;
    }
    const std::vector<byte> last(SIZE, 0);
    ASSERT_TRUE(saveFileAtomically("MAP.DAT", "MAP.BAK", last.data(), last.size()).saved);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : folder.snapshot()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"MAP.BAK", "MAP.DAT"}));
    EXPECT_EQ(folder.read("MAP.DAT"), last);
}

}  // namespace
