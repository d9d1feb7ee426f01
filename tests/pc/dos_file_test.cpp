// Data files open only as files, also when a pipe takes a file's place
// while the file is being opened.
#include "pc/pc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

struct folder_T {
    std::string path;
    folder_T() {
        char name[] = "/tmp/dos_file_test.XXXXXX";
        path = mkdtemp(name);
    }
    ~folder_T() { std::filesystem::remove_all(path); }
    std::string operator/(const char* name) const { return path + "/" + name; }
};

bool isRegularFile(std::FILE* file) {
    struct stat status {};
    return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

TEST(DosFile, OnlyRegularFilesOpen) {
    const folder_T folder;
    std::FILE* made = std::fopen((folder / "FILE.DAT").c_str(), "wb");
    ASSERT_NE(made, nullptr);
    std::fputs("data", made);
    std::fclose(made);
    ASSERT_EQ(mkfifo((folder / "PIPE.DAT").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "DIR.DAT");

    std::FILE* file = dosOpenForReading((folder / "FILE.DAT").c_str());
    ASSERT_NE(file, nullptr);
    char read[5] = "";
    EXPECT_EQ(std::fread(read, 1, 4, file), 4U);
    EXPECT_STREQ(read, "data");
    std::fclose(file);
    for (const char* name : {"PIPE.DAT", "DIR.DAT", "MISSING.DAT"})
        EXPECT_EQ(dosOpenForReading((folder / name).c_str()), nullptr) << name;
    EXPECT_EQ(dosOpenForReading("/dev/zero"), nullptr);
}

// One thread swaps a file and a pipe under the name, over and over, while
// the other opens it. An open that hangs on the pipe is released from here
// (by opening the pipe for writing), and then counts as a pipe opened.
TEST(DosFile, PipeSwappedInWhileOpeningIsNeverOpened) {
    const folder_T folder;
    const std::string name = folder / "MAP.DAT";
    const std::string other = folder / "OTHER";
    std::FILE* made = std::fopen(name.c_str(), "wb");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    ASSERT_EQ(mkfifo(other.c_str(), 0600), 0);

    constexpr int OPENS = 20000;
    std::atomic<int> opened{0};
    std::atomic<int> pipes{0};
    std::atomic<bool> done{false};
    std::thread opener([&] {
        for (int i = 0; i < OPENS; i++, opened++) {
            std::FILE* file = dosOpenForReading(name.c_str());
            if (file == nullptr) continue;
            if (!isRegularFile(file)) pipes++;
            std::fclose(file);
        }
        done = true;
    });
    std::thread swapper([&] {
        while (!done) renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
    });
    int seen = -1;
    auto since = std::chrono::steady_clock::now();
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (opened != seen) {
            seen = opened;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > std::chrono::milliseconds(200)) {
            for (const std::string& path : {name, other}) {
                const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) close(writer);
            }
        }
    }
    opener.join();
    swapper.join();
    EXPECT_EQ(pipes, 0) << "opens that took the pipe (and waited for a writer)";
}

}  // namespace
