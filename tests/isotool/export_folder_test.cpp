// export writes its folder whole or not at all: over an older export the
// result is exactly a fresh one (the user's own files stay), and a failure
// part way leaves the folder as it was, with no temporary files about.
#include "tests/isotool/data_builders.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// The names whose contents differ between two snapshots (a whole snapshot
// is too long to read in a failure).
std::vector<std::string> differences(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        if (!b.count(name) || b.at(name) != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) names.push_back(name);
    }
    return names;
}

// Two graphic data files whose exports differ in every picture.
std::vector<byte> older() { return graphicData(variedPictures()); }

std::vector<byte> newer() {
    std::vector<picture_T> pictures = variedPictures();
    for (picture_T& picture : pictures) picture.push_back({9, 9});
    return graphicData(pictures);
}

// A newer file with one picture whose PNG is larger than the others by far
// (noise does not compress), far down the record order.
std::vector<byte> newerWithALargePicture() {
    std::vector<picture_T> pictures = variedPictures();
    std::minstd_rand random(7);
    picture_T noise(90, std::vector<int>(600));
    for (auto& row : noise) {
        for (int& pixel : row) pixel = static_cast<int>(random() % 256);
    }
    pictures[40] = noise;
    return graphicData(pictures);
}

class IsotoolExportFolder : public testing::Test {
protected:
    void SetUp() override {
        m_folder.write("older.dat", older());
        m_folder.write("newer.dat", newer());
        m_folder.write("large.dat", newerWithALargePicture());
        ASSERT_EQ(runTool({"export", "newer.dat", "fresh"}).status, 0);
        ASSERT_EQ(runTool({"export", "older.dat", "art"}).status, 0);
        m_folder.write("art/notes.txt", {'m', 'i', 'n', 'e'});
    }
    std::string path(const std::string& name) const { return m_folder.path() + "/" + name; }

    TDataFolder m_folder;
};

TEST_F(IsotoolExportFolder, OverAnOlderExportGivesExactlyAFreshOneAndKeepsOtherFiles) {
    ASSERT_EQ(runTool({"export", "newer.dat", "art"}).status, 0);
    std::map<std::string, std::string> expected = folderSnapshot(path("fresh"));
    expected["notes.txt"] = "mine";
    EXPECT_EQ(differences(folderSnapshot(path("art")), expected), std::vector<std::string>{});
    EXPECT_EQ(temporaryFilesIn(m_folder.path()), std::vector<std::string>{});
}

TEST_F(IsotoolExportFolder, AFailurePartWayLeavesTheOlderExportAsItWas) {
    const auto before = folderSnapshot(path("art"));
    // The disk fills up when a picture far down the list is written.
    const tool_result_T full = runToolWithFileLimit({"export", "large.dat", "art"}, 40000);
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write art/person-16.png: File too large"), std::string::npos) << full.err;
    EXPECT_EQ(differences(folderSnapshot(path("art")), before), std::vector<std::string>{});
    // A name the export needs is taken by a folder.
    fs::create_directory(path("art/sketches"));  // a folder of the user's own stays too
    fs::remove(path("art/tile-05.png"));
    fs::create_directory(path("art/tile-05.png"));
    const auto with_folder = folderSnapshot(path("art"));
    const tool_result_T taken = runTool({"export", "newer.dat", "art"});
    EXPECT_EQ(taken.status, 1);
    EXPECT_NE(taken.err.find("art/tile-05.png is a folder"), std::string::npos) << taken.err;
    EXPECT_EQ(differences(folderSnapshot(path("art")), with_folder), std::vector<std::string>{});
    EXPECT_EQ(temporaryFilesIn(m_folder.path()), std::vector<std::string>{});
}

TEST_F(IsotoolExportFolder, AFailedExportIntoANewFolderLeavesNoFolder) {
    const tool_result_T full = runToolWithFileLimit({"export", "large.dat", "new"}, 40000);
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("File too large"), std::string::npos) << full.err;
    EXPECT_FALSE(fs::exists(path("new")));
    EXPECT_EQ(temporaryFilesIn(m_folder.path()), std::vector<std::string>{});
    // A file in the way of the folder.
    m_folder.write("taken", {1});
    EXPECT_EQ(runTool({"export", "newer.dat", "taken"}).status, 1);
    EXPECT_EQ(m_folder.read("taken"), std::vector<byte>{1});
}

}  // namespace
