// isotool reads only regular files, and no more of one than a file of its
// kind can be: a named pipe, a device or a folder under an input's name is
// refused at once (instead of waiting for a writer, or reading for ever),
// and a huge file costs no more than the largest data file. An output's
// name, likewise, must hold a file or nothing.
#include "tests/isotool/data_builders.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A folder with sound data, an export and art sources, where `pipe` is
// then replaced by a named pipe.
void prepare(const TDataFolder& folder, const std::string& pipe) {
    folder.write("_TAMO.DAT", graphicData(variedPictures()));
    folder.write("MAP.DAT", fixtureMap().bytes);
    ASSERT_EQ(runTool({"export", "_TAMO.DAT", "art"}).status, 0);
    fs::copy(ART_DIR, folder.path() + "/src", fs::copy_options::recursive);
    fs::remove(folder.path() + "/" + pipe);
    ASSERT_EQ(::mkfifo((folder.path() + "/" + pipe).c_str(), 0600), 0);
}

struct pipe_case_T {
    const char* pipe;  // the input made a named pipe
    std::vector<std::string> arguments;
};

TEST(IsotoolInput, ANamedPipeIsRefusedByEveryCommand) {
    const pipe_case_T cases[] = {
        {"MAP.DAT", {"check", "MAP.DAT"}},
        {"_TAMO.DAT", {"check", "_TAMO.DAT"}},
        {"_TAMO.DAT", {"export", "_TAMO.DAT", "out"}},
        {"art/manifest.txt", {"import", "art", "out.dat"}},
        {"art/palette.png", {"import", "art", "out.dat"}},
        {"art/tile-07.png", {"import", "art", "out.dat"}},
        {"MAP.DAT", {"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "3,3"}},
        {"_TAMO.DAT", {"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "3,3"}},
        {"MAP.DAT", {"map-overview", "MAP.DAT", "o.png"}},
        {"_TAMO.DAT", {"map-overview", "MAP.DAT", "o.png", "--tiles", "_TAMO.DAT"}},
        {"MAP.DAT", {"map-export", "MAP.DAT", "grid"}},
        {"src/palette.txt", {"build", "src", "."}},
        {"src/map/heights.txt", {"build", "src", "."}},
    };
    for (const pipe_case_T& c : cases) {
        TDataFolder folder;
        prepare(folder, c.pipe);
        const tool_result_T result = runTool(c.arguments);
        EXPECT_EQ(result.status, 1) << c.pipe << " for " << c.arguments[0] << ": " << result.err;
        const std::string said = result.out + result.err;  // check reports on standard output
        EXPECT_NE(
            said.find(std::string(c.pipe) + ": it is a named pipe, and isotool reads only regular files"),
            std::string::npos)
            << said;
    }
}

TEST(IsotoolInput, ADeviceOrAFolderIsNoDataFile) {
    TDataFolder folder;
    fs::create_directory(folder.path() + "/MAP.DAT");
    const tool_result_T device = runTool({"check", "/dev/zero"});
    EXPECT_EQ(device.status, 1);
    EXPECT_NE(device.out.find("/dev/zero: cannot read /dev/zero: it is a device"), std::string::npos)
        << device.out;
    const tool_result_T directory = runTool({"map-overview", "MAP.DAT", "o.png"});
    EXPECT_EQ(directory.status, 1);
    EXPECT_NE(directory.err.find("MAP.DAT: it is a folder"), std::string::npos) << directory.err;
}

// An output file takes its name's place by a rename, which would as well
// put it over a named pipe or a device (/dev/null, as root): such a name is
// refused and keeps what it is.
TEST(IsotoolOutput, ANameThatHoldsNoFileIsRefusedAndKept) {
    const struct {
        const char* output;
        std::vector<std::string> arguments;
    } cases[] = {
        {"o.png", {"map-overview", "MAP.DAT", "o.png"}},
        {"o.png", {"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "3,3"}},
        {"out.dat", {"import", "art", "out.dat"}},
    };
    for (const auto& c : cases) {
        TDataFolder folder;
        prepare(folder, c.output);
        const tool_result_T result = runTool(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments[0] << ": " << result.err;
        EXPECT_NE(result.err.find(std::string(c.output) + " is a named pipe, and isotool writes only files"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(fs::status(folder.path() + "/" + c.output).type(), fs::file_type::fifo) << c.arguments[0];
    }
}

// Sparse files: a few real bytes, then a hole up to the size.
void sparseFile(const TDataFolder& folder, const std::string& name, const std::vector<byte>& start,
                off_t size) {
    folder.write(name, start);
    ASSERT_EQ(::truncate((folder.path() + "/" + name).c_str(), size), 0);
}

TEST(IsotoolInput, AHugeFileIsReadOnlyAsFarAsItsKindGoes) {
    TDataFolder folder;
    const off_t huge = off_t{1} << 34;  // 16 GiB, nearly all of it a hole
    sparseFile(folder, "MAP.DAT", fixtureMap().bytes, huge);
    sparseFile(folder, "_TAMO.DAT", graphicData(variedPictures()), huge);
    // A map is read as far as a map goes, as the programs do.
    const tool_result_T map = runTool({"check", "MAP.DAT"});
    EXPECT_EQ(map.status, 0) << map.out;
    EXPECT_NE(map.out.find("the 17179839184 after the first 30000 are never read"), std::string::npos)
        << map.out;
    EXPECT_EQ(runTool({"map-overview", "MAP.DAT", "o.png"}).status, 0);
    // No graphic data file is that long.
    const tool_result_T data = runTool({"check", "_TAMO.DAT"});
    EXPECT_EQ(data.status, 1);
    EXPECT_NE(data.out.find("error: the file is 17179869184 bytes; a graphic data file is at most 3146448"),
              std::string::npos)
        << data.out;
    const tool_result_T exported = runTool({"export", "_TAMO.DAT", "out"});
    EXPECT_EQ(exported.status, 1);
    EXPECT_NE(exported.err.find("a graphic data file is at most 3146448"), std::string::npos) << exported.err;
    EXPECT_FALSE(fs::exists(folder.path() + "/out"));
    // Nor is any manifest or art source.
    fs::create_directories(folder.path() + "/art");
    sparseFile(folder, "art/manifest.txt", {'#'}, huge);
    const tool_result_T manifest = runTool({"import", "art", "o.dat"});
    EXPECT_EQ(manifest.status, 1);
    EXPECT_NE(manifest.err.find(
                  "art/manifest.txt is 17179869184 bytes; a text file isotool reads is at most 1048576"),
              std::string::npos)
        << manifest.err;
}

}  // namespace
