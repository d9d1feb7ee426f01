// isoedit on the shipped world, started in a folder of the user's own: F2
// writes the map there, never into the shipped world's folder, with a copy
// of the graphic data file, so the folder opens next time as it was saved.
// A save that cannot be done leaves the start folder as it was.
#include "graphics/graphic_data.h"
#include "host/launch/launch.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Tiles and heights of a map file; the persons' layer follows the chasers.
std::vector<byte> ground(std::vector<byte> map) {
    for (std::size_t i = 2; i < map.size(); i += 3) map[i] = 0;
    return map;
}

std::vector<byte> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<byte>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StartFolderSave : public testing::Test {
protected:
    void SetUp() override {
        shipped =
            fs::path(start.path()).parent_path() / (fs::path(start.path()).filename().string() + "-shipped");
        fs::create_directory(shipped);
        writeFile(shipped / "_TAMO.DAT", fixtureGraphicData());
        writeFile(shipped / "MAP.DAT", fixtureMap().bytes);
        graphic_data = (shipped / "_TAMO.DAT").string();
        map_file = (shipped / "MAP.DAT").string();
        GRAPHIC_DATA_FILE = graphic_data.c_str();
        MAP_FILE_NAME = map_file.c_str();
        saveIntoStartFolder("isoedit", shipped.string());
    }
    void TearDown() override {
        setFileSaver(nullptr);
        GRAPHIC_DATA_FILE = "_TAMO.DAT";
        MAP_FILE_NAME = "MAP.DAT";
        resetEngine();
        fs::remove_all(shipped);
    }
    static void writeFile(const fs::path& file, const std::vector<byte>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::pair<std::string, std::vector<byte>>> shippedFiles() const {
        return {{"_TAMO.DAT", readBytes(shipped / "_TAMO.DAT")}, {"MAP.DAT", readBytes(shipped / "MAP.DAT")}};
    }
    TDataFolder start;  // the current folder, empty
    fs::path shipped;
    std::string graphic_data, map_file;
};

TEST_F(StartFolderSave, F2WritesAWholeWorldIntoTheStartFolder) {
    const auto before = shippedFiles();
    script_T script;
    script.keys = {keyChar(2, '+'), keyPress(3, "F2"), keyEscape(4)};
    const run_result_T first = runIsoedit(script);
    ASSERT_EQ(first.exit_status, 0) << first.output << first.errors;
    EXPECT_EQ(shippedFiles(), before) << "the shipped world is never written";

    fixture_map_T expected = fixtureMap();
    expected.set(50, 50, 1, 1);  // the raised cell under the player
    EXPECT_EQ(ground(start.read("MAP.DAT")), ground(expected.bytes));
    EXPECT_EQ(start.read("_TAMO.DAT"), fixtureGraphicData());
    const std::string here = fs::current_path().string();
    EXPECT_EQ(first.errors, "isoedit: the world came from " + shipped.string() +
                                ", which is never written; saving into " + here + "\n" +
                                "isoedit: copied _TAMO.DAT into " + here +
                                " too, so that the folder holds the whole world\n"
                                "isoedit: saved MAP.DAT\n");

    // A second save keeps the folder's own graphic data file.
    std::vector<byte> own = fixtureGraphicData();
    own[0] = 7;
    start.write("_TAMO.DAT", own);
    script.keys = {keyPress(2, "F2"), keyEscape(3)};
    const run_result_T second = runIsoedit(script);
    EXPECT_EQ(start.read("_TAMO.DAT"), own);
    EXPECT_EQ(ground(start.read("MAP.BAK")), ground(expected.bytes));
    EXPECT_EQ(second.errors.find("copied"), std::string::npos) << second.errors;
}

// A shipped _TAMO.DAT damaged into a huge file (a sparse 256 MB here): F2
// copies what the program read of it, never more than a graphic data file
// holds, and the folder opens as it was saved.
TEST_F(StartFolderSave, AHugeShippedGraphicDataFileIsCopiedOnlyAsFarAsItIsRead) {
    std::vector<byte> graphic = fixtureGraphicData();
    fs::resize_file(shipped / "_TAMO.DAT", 256 << 20);
    graphic.resize(static_cast<std::size_t>(
                       std::min<std::uintmax_t>(fs::file_size(shipped / "_TAMO.DAT"), MAX_GRAPHIC_DATA_READ)),
                   0);
    script_T script;
    script.keys = {keyChar(2, '+'), keyPress(3, "F2"), keyEscape(4)};
    const run_result_T saved = runIsoedit(script);
    ASSERT_EQ(saved.exit_status, 0) << saved.output << saved.errors;
    EXPECT_EQ(fs::file_size("_TAMO.DAT"), MAX_GRAPHIC_DATA_READ);
    EXPECT_TRUE(start.read("_TAMO.DAT") == graphic) << "the copy is not the start of the shipped file";

    GRAPHIC_DATA_FILE = "_TAMO.DAT";
    MAP_FILE_NAME = "MAP.DAT";
    script.keys = {keyEscape(2)};
    const run_result_T reopened = runIsoedit(script);
    EXPECT_EQ(reopened.exit_status, 0) << reopened.output << reopened.errors;
}

TEST_F(StartFolderSave, AFailedSaveLeavesTheStartFolderAsItWas) {
    const std::vector<byte> map = fixtureMap().bytes;
    {
        TReadOnlyFolder read_only(start.path());
        if (!read_only.active()) GTEST_SKIP() << "cannot make a folder read-only here";
        const run_result_T run = runScripted({}, [&] {
            const save_outcome_T outcome = dosSaveFile("MAP.DAT", "MAP.BAK", map.data(), map.size());
            EXPECT_FALSE(outcome.saved);
            EXPECT_NE(std::string(outcome.reason).find("_TAMO.DAT cannot be copied first"), std::string::npos)
                << outcome.reason;
        });
        EXPECT_EQ(run.exit_status, -1);
    }
    EXPECT_TRUE(start.snapshot().empty());

    // The disk fills up after the copy: the copy goes again.
    runScripted({}, [&] {
        failFileWritesAfter(static_cast<long>(fixtureGraphicData().size()) + 100);
        EXPECT_FALSE(dosSaveFile("MAP.DAT", "MAP.BAK", map.data(), map.size()).saved);
    });
    EXPECT_TRUE(start.snapshot().empty());
}

}  // namespace
