// The PC's saving of a whole file with Windows' own calls: replaced in one
// step or not at all, the previous contents kept as the backup, nothing
// left behind, names in any language.
#include "pc/pc.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using files_T = std::vector<std::pair<std::string, std::vector<byte>>>;

const std::vector<byte> OLD(30000, 7);
const std::vector<byte> OLDER(30000, 6);
const std::vector<byte> NEW(30000, 9);

class FileSave : public testing::Test {
protected:
    void SetUp() override { powerOn({}); }
    void TearDown() override { powerOn({}); }
    static save_outcome_T save(const std::vector<byte>& bytes, const char* name = "MAP.DAT",
                               const char* backup = "MAP.BAK") {
        return saveFileAtomically(name, backup, bytes.data(), bytes.size());
    }
};

TEST_F(FileSave, ReplacesTheFileAndKeepsThePreviousOneAlsoUnderNamesInAnyLanguage) {
    TDataFolder folder;
    ASSERT_TRUE(save(OLD).saved);
    EXPECT_EQ(folder.snapshot(), (files_T{{"MAP.DAT", OLD}})) << "a new file has nothing to keep";
    ASSERT_TRUE(save(NEW).saved);
    EXPECT_EQ(folder.snapshot(), (files_T{{"MAP.BAK", OLD}, {"MAP.DAT", NEW}}));

    // UTF-8 names, in a folder of such a name, given as a full path with
    // Windows' own separators.
    const std::string world = "Welt \xc3\xbc\xc3\x9f \xe4\xb8\x96\xe7\x95\x8c";  // "Welt üß 世界"
    std::filesystem::create_directory(utf8Path(world));
    const std::string map = folder.path() + "\\" + world + "\\KART\xc3\x84.DAT";
    const std::string kept = folder.path() + "\\" + world + "\\KART\xc3\x84.BAK";
    ASSERT_TRUE(save(OLD, map.c_str(), kept.c_str()).saved);
    const save_outcome_T outcome = save(NEW, map.c_str(), kept.c_str());
    ASSERT_TRUE(outcome.saved) << outcome.reason;
    EXPECT_EQ(folder.read(world + "/KART\xc3\x84.DAT"), NEW);
    EXPECT_EQ(folder.read(world + "/KART\xc3\x84.BAK"), OLD);
}

TEST_F(FileSave, AFailedSaveChangesNoFile) {
    struct case_T {
        const char* name;
        std::function<void(TDataFolder&)> arrange;
        const char* reason;  // part of the reason given
    };
    const case_T cases[] = {
        {"a folder under the file's name",
         [](TDataFolder&) {
             std::filesystem::remove("MAP.DAT");
             std::filesystem::create_directory("MAP.DAT");
         },
         "MAP.DAT is not a regular file"},
        {"a folder under the backup's name",
         [](TDataFolder&) {
             std::filesystem::remove("MAP.BAK");
             std::filesystem::create_directory("MAP.BAK");
         },
         "MAP.BAK is not a regular file"},
        {"a full disk", [](TDataFolder&) { failFileWritesAfter(0); }, "cannot write MAP.DAT: "},
        {"a disk that fills within the new file", [](TDataFolder&) { failFileWritesAfter(12345); },
         "cannot write MAP.DAT: "},
        {"a disk that fills within the backup", [](TDataFolder&) { failFileWritesAfter(30000 + 100); },
         "cannot write MAP.BAK: "},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        powerOn({});
        TDataFolder folder;
        folder.write("MAP.DAT", OLD);
        folder.write("MAP.BAK", OLDER);
        c.arrange(folder);
        const files_T before = folder.snapshot();
        const save_outcome_T outcome = save(NEW);
        EXPECT_FALSE(outcome.saved);
        EXPECT_NE(std::string(outcome.reason).find(c.reason), std::string::npos) << outcome.reason;
        EXPECT_EQ(std::string(outcome.reason).find(".tmp"), std::string::npos)
            << "the reason names a file the user does not know: " << outcome.reason;
        EXPECT_EQ(folder.snapshot(), before);
    }
}

// Another program reading the map (as the C library opens files, without
// letting others delete them) keeps Windows from replacing it: the save
// says so before it writes anything.
TEST_F(FileSave, AFileHeldOpenByAnotherProgramIsLeftAsItWas) {
    for (const char* held : {"MAP.DAT", "MAP.BAK"}) {
        SCOPED_TRACE(held);
        TDataFolder folder;
        folder.write("MAP.DAT", OLD);
        folder.write("MAP.BAK", OLDER);
        const files_T before = folder.snapshot();
        std::FILE* reader = std::fopen(held, "rb");
        ASSERT_NE(reader, nullptr);
        const save_outcome_T outcome = save(NEW);
        std::fclose(reader);
        EXPECT_FALSE(outcome.saved);
        EXPECT_NE(std::string(outcome.reason).find(std::string("cannot replace ") + held), std::string::npos)
            << outcome.reason;
        EXPECT_EQ(folder.snapshot(), before);
    }
}

}  // namespace
