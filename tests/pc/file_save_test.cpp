// The PC's saving of a whole file: replaced in one step or not at all, the
// previous contents kept as the backup, nothing left behind.
#include "pc/pc.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using files_T = std::vector<std::pair<std::string, std::vector<byte>>>;

// Three contents of the same length, each a single repeated value, so comparing bytes tells which
// save a file came from. The length also matters to the write limits below, which count bytes
// against it.
const std::vector<byte> OLD(30000, 7);
const std::vector<byte> OLDER(30000, 6);
const std::vector<byte> NEW(30000, 9);

// Powers the PC on before and after each test, so that no test starts from what another one set
// up, such as a planned write failure.
class FileSave : public testing::Test {
protected:
    void SetUp() override { powerOn({}); }
    void TearDown() override { powerOn({}); }
    // The default names are relative, so they land in the current folder, which is the test's
    // TDataFolder while one is alive.
    static save_outcome_T save(const std::vector<byte>& bytes, const char* name = "MAP.DAT",
                               const char* backup = "MAP.BAK") {
        return saveFileAtomically(name, backup, bytes.data(), bytes.size());
    }
    // The mask drops the file type and keeps the permission bits: a regular file's 0100640 becomes
    // 0640. The status starts zeroed, so a name that cannot be read gives 0, which matches none of
    // the modes expected here.
    static mode_t modeOf(const std::string& name) {
        struct stat status {};
        stat(name.c_str(), &status);
        return status.st_mode & 0777;
    }
};

TEST_F(FileSave, ReplacesTheFileAndKeepsThePreviousOne) {
    TDataFolder folder;
    const save_outcome_T first = save(OLD);
    ASSERT_TRUE(first.saved);
    EXPECT_EQ(folder.snapshot(), (files_T{{"MAP.DAT", OLD}})) << "a new file has nothing to keep";
    EXPECT_FALSE(first.backed_up);
    // canonical() resolves links on the way to the folder, so the outcome's place has to be the
    // resolved path as well, without the file's name.
    EXPECT_EQ(first.place, std::filesystem::canonical(folder.path()).string()) << "the folder, in full";
    // The save puts another file under the name, so these permissions survive only if they are
    // carried over; the checks at the end want them on the backup too.
    chmod("MAP.DAT", 0640);
    // A reader that has the old file open keeps reading it: the new one
    // replaced it by name and was never written in its place.
    const int reader = open("MAP.DAT", O_RDONLY);
    const save_outcome_T second = save(NEW);
    ASSERT_TRUE(second.saved);
    EXPECT_TRUE(second.backed_up);
    // Reads through the descriptor opened before the second save. Had that save written into the
    // same file, 9s would come back here instead of 7s.
    std::vector<byte> seen(OLD.size());
    EXPECT_EQ(pread(reader, seen.data(), seen.size(), 0), static_cast<ssize_t>(seen.size()));
    close(reader);
    EXPECT_EQ(seen, OLD);
    // The snapshot lists everything in the folder, so a working file left behind would fail this
    // as surely as wrong contents.
    EXPECT_EQ(folder.snapshot(), (files_T{{"MAP.BAK", OLD}, {"MAP.DAT", NEW}}));
    EXPECT_EQ(modeOf("MAP.DAT"), 0640U);
    EXPECT_EQ(modeOf("MAP.BAK"), 0640U);
}

TEST_F(FileSave, WorksBesideAFileInAnotherFolder) {
    TDataFolder folder;
    std::filesystem::create_directory("world");
    const save_outcome_T relative = save(OLD, "world/W.DAT", "world/W.BAK");
    ASSERT_TRUE(relative.saved);
    EXPECT_EQ(relative.place, std::filesystem::canonical(folder.path() + "/world").string());
    const std::string path = folder.path() + "/world/W.DAT";
    ASSERT_TRUE(save(NEW, path.c_str(), (folder.path() + "/world/W.BAK").c_str()).saved);
    // A folder appears in the snapshot as an entry with no bytes. The backup holding OLD shows
    // that the full path and the relative one reached the same file.
    EXPECT_EQ(folder.snapshot(), (files_T{{"world", {}}, {"world/W.BAK", OLD}, {"world/W.DAT", NEW}}));
}

TEST_F(FileSave, AFailedSaveChangesNoFile) {
    struct case_T {
        const char* name;
        std::function<void(TDataFolder&)> arrange;
        const char* reason;  // part of the reason given
    };
    // The write limits show the order of work: 12345 bytes run out within the new file's 30000,
    // while 30100 let it finish and stop 100 bytes into the backup. Both files must therefore be
    // complete before either name is replaced.
    const case_T cases[] = {
        {"a folder under the file's name",
         [](TDataFolder&) {
             std::filesystem::remove("MAP.DAT");
             std::filesystem::create_directory("MAP.DAT");
         },
         "MAP.DAT is not a regular file"},
        {"a link under the file's name",
         [](TDataFolder& f) {
             std::filesystem::rename("MAP.DAT", "ELSEWHERE.DAT");
             std::filesystem::create_symlink(f.path() + "/ELSEWHERE.DAT", "MAP.DAT");
         },
         "MAP.DAT is not a regular file"},
        {"a folder under the backup's name",
         [](TDataFolder&) {
             std::filesystem::remove("MAP.BAK");
             std::filesystem::create_directory("MAP.BAK");
         },
         "MAP.BAK is not a regular file"},
        {"a full disk", [](TDataFolder&) { failFileWritesAfter(0); },
         "cannot write MAP.DAT: No space left on device"},
        {"a disk that fills within the new file", [](TDataFolder&) { failFileWritesAfter(12345); },
         "cannot write MAP.DAT: No space left on device"},
        {"a disk that fills within the backup", [](TDataFolder&) { failFileWritesAfter(30000 + 100); },
         "cannot write MAP.BAK: No space left on device"},
        {"a read error told at the close of the file copied to the backup",
         [](TDataFolder&) { failFileClosesWith(EIO); }, "cannot read MAP.DAT: "},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        powerOn({});
        TDataFolder folder;
        folder.write("MAP.DAT", OLD);
        folder.write("MAP.BAK", OLDER);
        c.arrange(folder);
        // Taken after the arrangement, which itself changes the folder; the save alone is to be
        // judged.
        const files_T before = folder.snapshot();
        const save_outcome_T outcome = save(NEW);
        EXPECT_FALSE(outcome.saved);
        EXPECT_NE(std::string(outcome.reason).find(c.reason), std::string::npos) << outcome.reason;
        EXPECT_EQ(std::string(outcome.reason).find(".tmp"), std::string::npos)
            << "the reason names a file the user does not know: " << outcome.reason;
        EXPECT_EQ(folder.snapshot(), before);
    }
}

TEST_F(FileSave, AReadOnlyFolderIsRefused) {
    TDataFolder folder;
    folder.write("MAP.DAT", OLD);
    const files_T before = folder.snapshot();
    // Declared outside the block because the checks come after read_only has ended.
    save_outcome_T outcome;
    {
        const TReadOnlyFolder read_only(folder.path());
        if (!read_only.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        outcome = save(NEW);
    }
    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(std::string(outcome.reason).find("cannot write MAP.DAT: Permission denied"), std::string::npos)
        << outcome.reason;
    EXPECT_EQ(folder.snapshot(), before);
}

TEST_F(FileSave, AHostsServiceTakesTheSave) {
    static std::string name, backup;
    static std::vector<byte> bytes;
    // A lambda without captures can serve as a plain function pointer, hence the static variables
    // it fills. It writes no file, so the folder must stay empty until the PC's own service is
    // back.
    setFileSaver([](const char* n, const char* b, const byte* data, std::size_t length) {
        name = n, backup = b, bytes.assign(data, data + length);
        return save_outcome_T{true, ""};
    });
    TDataFolder folder;
    EXPECT_TRUE(dosSaveFile("MAP.DAT", "MAP.BAK", NEW.data(), NEW.size()).saved);
    setFileSaver(nullptr);
    EXPECT_EQ(name, "MAP.DAT");
    EXPECT_EQ(backup, "MAP.BAK");
    EXPECT_EQ(bytes, NEW);
    EXPECT_TRUE(folder.snapshot().empty());
    EXPECT_TRUE(dosSaveFile("MAP.DAT", "MAP.BAK", NEW.data(), NEW.size()).saved);
    EXPECT_EQ(folder.snapshot(), (files_T{{"MAP.DAT", NEW}})) << "nullptr puts the PC's own service back";
}

}  // namespace
