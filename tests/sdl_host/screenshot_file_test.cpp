/*
 * Writes made-up frames as screenshots into test folders and decodes the PNG files again with
 * libpng, so palette, pixels, file names and error texts are checked on what reached the disk.
 * patternFrame gives frames that differ by seed and noon a fixed time, which makes the names
 * predictable. What writeScreenshot reports then goes to expectSamePicture, which decodes through
 * readPng, while namesIn shows whether anything else was left in the folder. Outside Windows,
 * writes are also made to fail by folder permissions, tried without root's rights, and by a limit
 * on file size.
 */
#include "host/sdl/sdl_screenshot_file.h"
#include "host/sdl/sdl_screenshot_place.h"

#include "pc/pc.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// `read` turns true only after the last row is decoded, so test it before relying on the other
// fields.
struct decoded_T {
    bool read = false;
    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, colour_type = 0, colours = 0;
    png_color palette[256] = {};
    std::vector<byte> pixels;
};

decoded_T readPng(const std::string& path) {
    decoded_T png_file;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return png_file;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this setjmp with a nonzero value: the block is
    // skipped, `read` stays false, and the cleanup below still runs.
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_get_IHDR(png, info, &png_file.width, &png_file.height, &png_file.bit_depth, &png_file.colour_type,
                     nullptr, nullptr, nullptr);
        png_colorp entries = nullptr;
        if (png_get_PLTE(png, info, &entries, &png_file.colours) != 0) {
            // The copy stops at 256 entries, the size of `palette`, whatever count libpng gives.
            std::copy(entries, entries + std::min(png_file.colours, 256), png_file.palette);
        }
        // libpng gives the bytes in a row, so the buffer fits other formats than the expected one
        // too. A row of 640 eight-bit indexes takes 640 bytes, the whole picture 640 * 480 =
        // 307200.
        const std::size_t row = png_get_rowbytes(png, info);
        png_file.pixels.resize(row * png_file.height);
        for (png_uint_32 y = 0; y < png_file.height; y++)
            png_read_row(png, &png_file.pixels[row * y], nullptr);
        png_file.read = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return png_file;
}

// Every index, and colour table entries from 0 to 63 in each channel.
std::unique_ptr<frame_T> patternFrame(int seed) {
    auto frame = std::make_unique<frame_T>();
    // The row term keeps rows apart: 640 * 7 is 128 modulo 256, so without it every second row
    // would be the same. With seed 0, row 0 starts at 0 and row 1 at 4480 + 1, which is 129 as a
    // byte. Another seed changes every pixel.
    for (std::size_t i = 0; i < SCREEN_BYTES; i++)
        frame->pixels[i] = static_cast<byte>(i * 7 + i / 640 + seed);
    for (std::size_t i = 0; i < COLOUR_TABLE_BYTES; i++)
        frame->colours[i] = static_cast<byte>((i * 5 + seed) % 64);
    frame->colours_version = 1;
    return frame;
}

std::tm noon() {
    std::tm when = {};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 stand for March 2024.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 9;
    when.tm_hour = 12;
    when.tm_min = 5;
    when.tm_sec = 7;
    return when;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order; sorting lets the tests compare with a written list.
    std::sort(names.begin(), names.end());
    return names;
}

// Returns nothing because ASSERT_ needs a void function. A failed ASSERT_ leaves this helper only,
// and the calling test runs on.
void expectSamePicture(const frame_T& frame, const std::string& path) {
    const decoded_T png_file = readPng(path);
    ASSERT_TRUE(png_file.read) << path;
    EXPECT_EQ(png_file.width, 640u);
    EXPECT_EQ(png_file.height, 480u);
    EXPECT_EQ(png_file.colour_type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png_file.bit_depth, 8);
    ASSERT_EQ(png_file.colours, 256);
    for (int i = 0; i < 256; i++) {
        const png_color& entry = png_file.palette[i];
        // The frame keeps three six-bit values per colour, the PNG eight-bit ones: entry 10 is
        // compared with bytes 30, 31 and 32, widened by expandSixBits.
        EXPECT_EQ(entry.red, expandSixBits(frame.colours[3 * i])) << "entry " << i;
        EXPECT_EQ(entry.green, expandSixBits(frame.colours[3 * i + 1])) << "entry " << i;
        EXPECT_EQ(entry.blue, expandSixBits(frame.colours[3 * i + 2])) << "entry " << i;
    }
    // The size must be settled first: std::equal takes its length from the decoded pixels alone,
    // so an empty picture would pass and a longer one would read past the frame.
    ASSERT_EQ(png_file.pixels.size(), SCREEN_BYTES);
    EXPECT_TRUE(std::equal(png_file.pixels.begin(), png_file.pixels.end(), frame.pixels));
}

#ifndef _WIN32
// Runs `write` as a user other than root, whom no folder's permissions stop.
bool writtenWithoutPrivileges(const std::function<bool()>& write) {
    if (geteuid() != 0) return write();
    // Only a child gives up root, since this process could not take it back for the tests that
    // follow.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once setuid has given up root, setgid to another group is refused.
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        // The exit code carries the answer: 0 not written, 1 written, 2 still root. _exit skips
        // the exit handlers and buffered output inherited from the parent.
        _exit(!dropped ? 2 : write() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not leave root";
    // A child that crashed counts as having written, so the caller's EXPECT_FALSE fails instead of
    // passing by accident.
    return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}
#endif

}  // namespace

TEST(Screenshot, NameCarriesProgramDateTimeAndCount) {
    EXPECT_EQ(screenshotName("isoview", noon(), 1), "isoview-2024-03-09-12-05-07.png");
    EXPECT_EQ(screenshotName("isoedit", noon(), 3), "isoedit-2024-03-09-12-05-07-3.png");
}

TEST(Screenshot, FileHoldsTheExactFrameAndNothingElseIsLeft) {
    const TDataFolder folder;
    const auto frame = patternFrame(0);
    const screenshot_result_T result = writeScreenshot(*frame, folder.path(), "isoview", noon());
    ASSERT_TRUE(result.written) << result.error;
    EXPECT_EQ(result.path, folder.path() + FOLDER_SEPARATOR + "isoview-2024-03-09-12-05-07.png");
    expectSamePicture(*frame, result.path);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"isoview-2024-03-09-12-05-07.png"});
}

TEST(Screenshot, ShotsOfOneSecondNeverReplaceEachOther) {
    const TDataFolder folder;
    const auto first = patternFrame(0);
    const auto second = patternFrame(1);
    const auto third = patternFrame(2);
    ASSERT_TRUE(writeScreenshot(*first, folder.path(), "isoedit", noon()).written);
    ASSERT_TRUE(writeScreenshot(*second, folder.path(), "isoedit", noon()).written);
    const screenshot_result_T last = writeScreenshot(*third, folder.path(), "isoedit", noon());
    ASSERT_TRUE(last.written) << last.error;
    // '-' sorts before '.', so the numbered names come ahead of the first shot's plain one.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"isoedit-2024-03-09-12-05-07-2.png",
                                                                "isoedit-2024-03-09-12-05-07-3.png",
                                                                "isoedit-2024-03-09-12-05-07.png"}));
    // The first shot is decoded after the later two were written, which shows that neither
    // replaced it.
    expectSamePicture(*first, folder.path() + "/isoedit-2024-03-09-12-05-07.png");
    expectSamePicture(*third, last.path);
}

#ifdef _WIN32
// Windows' folders have no write permission to take away: a folder that is
// missing stands for one that cannot be written.
TEST(Screenshot, FolderThatCannotBeWrittenGivesReasonAndNoFile) {
    const TDataFolder folder;
    const auto frame = patternFrame(0);
    const screenshot_result_T result = writeScreenshot(*frame, folder.path() + "/missing", "isoview", noon());
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(namesIn(folder.path()).empty());
}
#else
TEST(Screenshot, FolderThatCannotBeWrittenGivesReasonAndNoFile) {
    const TDataFolder folder;
    const auto frame = patternFrame(0);
    const std::string locked = folder.path() + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    // The unprivileged user must be able to pass through the parent folder, or "locked" would fail
    // for the wrong reason.
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    for (const std::string& target : {locked, folder.path() + "/missing", std::string("/proc")}) {
        SCOPED_TRACE(target);
        std::string error;
        const bool written = writtenWithoutPrivileges([&] {
            const screenshot_result_T result = writeScreenshot(*frame, target, "isoview", noon());
            error = result.error;
            // A failure without a reason counts as written. This is judged here because a forked
            // child sets only its own copy of `error`.
            return result.written || result.error.empty();
        });
        EXPECT_FALSE(written) << error;
    }
    EXPECT_TRUE(namesIn(locked).empty());
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"locked"});
}

// A write that fails halfway (a full disk; here the limit on a file's
// size) gives the system's reason, never libpng's "Write Error", and leaves
// no file.
TEST(Screenshot, AWriteThatFailsGivesTheSystemsReason) {
    const TDataFolder folder;
    auto frame = patternFrame(0);
    // Noise, which no compression makes smaller than a stream buffer.
    unsigned noise = 26;
    for (byte& pixel : frame->pixels) pixel = static_cast<byte>((noise = noise * 1103515245U + 12345U) >> 24);
    rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit drops to 1000 bytes; with the hard limit kept, the old value can be set
    // again below.
    const rlimit small = {1000, old.rlim_max};
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with EFBIG instead.
    void (*const old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const screenshot_result_T result = writeScreenshot(*frame, folder.path(), "isoview", noon());
    // The limit is lifted before the checks, so that output from a failing check is not cut off by
    // it, and before the signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, std::strerror(EFBIG));
    EXPECT_TRUE(namesIn(folder.path()).empty());
}
#endif
