// isotool build: the same sources give the same bytes, a broken source
// stops the build with the place of the fault and writes nothing, and a
// folder with only a map builds only the map.
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, so the strings can stand for whole data files. A file
// that cannot be opened reads as an empty string, not as an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before the tool is run.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class IsotoolBuild : public testing::Test {
protected:
    fs::path root() const { return m_folder.path(); }
    // Drops the previous copy first, so the damage one case does to a source never reaches the
    // next case. The copy is recursive because persons/ and map/ lie below art/.
    fs::path copyOfArt() {
        fs::remove_all(root() / "art");
        fs::copy(ART_DIR, root() / "art", fs::copy_options::recursive);
        return root() / "art";
    }
    // Makes the output folder before the run, as the tool refuses one that does not exist. A test
    // of that refusal must therefore call runTool itself.
    tool_result_T build(const fs::path& art, const std::string& out) {
        fs::create_directories(root() / out);
        return runTool({"build", art.string(), (root() / out).string()});
    }

private:
    TDataFolder m_folder;
};

TEST_F(IsotoolBuild, TwoBuildsGiveTheSameBytesAsTheShippedFiles) {
    ASSERT_EQ(build(ART_DIR, "one").status, 0);
    const tool_result_T two = build(ART_DIR, "two");
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_NE(two.out.find("built " + (root() / "two" / "MAP.DAT").string()), std::string::npos) << two.out;
    for (const char* name : {"_TAMO.DAT", "MAP.DAT"}) {
        const std::string one = readText(root() / "one" / name);
        // Two missing files would both read as empty and compare equal, so emptiness is ruled out
        // first.
        EXPECT_FALSE(one.empty()) << name;
        EXPECT_EQ(one, readText(root() / "two" / name)) << name;
        // Ties the sources to the shipped files: a change in the art fails here until the shipped
        // data is built again.
        EXPECT_EQ(one, readText(fs::path(SHIPPED_DATA_DIR) / name)) << name;
    }
}

// One edit that breaks one source. Only the first match of find is replaced, and the rest of the
// file stays as it was.
struct broken_source_T {
    const char* file;  // within art/
    const char* find;  // text to replace (empty: append)
    const char* replace;
    const char* message;  // part of the error build must give
};

TEST_F(IsotoolBuild, ABrokenSourceStopsTheBuildSaysWhereAndWritesNothing) {
    // Each edit aims at a single fault. Dropping one '~' leaves a row of 99 characters, while '?'
    // in place of a '~' keeps the length at 100 and so reaches the key check. A leading newline in
    // find ties the match to the start of a line. The values sit just outside their ranges: 64
    // above 63, and 5 above 4.
    const broken_source_T cases[] = {
        {"palette.txt", "", "16 1 2 3\n", "entry 16 is named twice"},
        {"palette.txt", "", "200 64 0 0\n", "lies outside 0..63"},
        {"tiles.txt", "texture waves", "texture ripples", "unknown pattern 'ripples'"},
        {"tiles.txt", "tile 5 snow", "tile 4 snow", "tile 4 is described twice"},
        {"persons/varkel.txt", "image facing 3 frame 1", "image facing 3 frame 0", "drawn twice"},
        {"persons/odrina.txt", "person 3 Odrina", "person 2 Odrina", "person 2 is drawn twice"},
        {"persons/lumeth.txt", "\nend\n\nimage facing 1", "\n%\nend\n\nimage facing 1",
         "'%' is not in the legend"},
        {"map/heights.txt", "\n0000", "\n5000", "is not a digit 0..4"},
        {"map/tiles.txt", "\n~~~~", "\n~~~", "exactly 100 characters"},
        {"map/tiles.txt", "\n~~~~", "\n?~~~", "'?' has no key"},
        {"map/persons.txt", "", "2 10 10\n", "person 2 is placed twice"},
    };
    // A sound build fills the folder first, so the snapshot holds real output. A failed build must
    // then leave those files as they are, besides adding none.
    ASSERT_EQ(build(ART_DIR, "out").status, 0);
    const auto before = folderSnapshot((root() / "out").string());
    for (const broken_source_T& c : cases) {
        const fs::path art = copyOfArt();
        std::string text = readText(art / c.file);
        if (*c.find == '\0') {
            text += c.replace;
        } else {
            const auto at = text.find(c.find);
            // If the art is reworded and the text to replace is gone, the test stops here instead
            // of building an unbroken source.
            ASSERT_NE(at, std::string::npos) << c.file << ": " << c.find;
            text.replace(at, std::string(c.find).size(), c.replace);
        }
        writeText(art / c.file, text);
        const tool_result_T result = build(art, "out");
        EXPECT_EQ(result.status, 1) << c.file << ": " << c.replace;
        // The colon after the path shows that the error goes on to a place within that file.
        EXPECT_NE(result.err.find((art / c.file).string() + ":"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.file << " gave: " << result.err;
        EXPECT_TRUE(folderSnapshot((root() / "out").string()) == before) << c.file;
    }
}

TEST_F(IsotoolBuild, AFolderWithOnlyAMapBuildsOnlyTheMap) {
    fs::create_directories(root() / "mine");
    // Without the recursive option, only the files directly in map/ are copied. The parent folder
    // mine must exist already, because the copy creates just the last level.
    fs::copy(fs::path(ART_DIR) / "map", root() / "mine" / "map");
    const tool_result_T result = build(root() / "mine", "out");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readText(root() / "out" / "MAP.DAT"), readText(fs::path(SHIPPED_DATA_DIR) / "MAP.DAT"));
    EXPECT_FALSE(fs::exists(root() / "out" / "_TAMO.DAT"));
    // The note names the art files by their paths, so the map's own tiles.txt
    // (mine/map/tiles.txt) is not mistaken for the one that is missing.
    const std::string mine = (root() / "mine").string();
    EXPECT_NE(result.out.find("(no _TAMO.DAT: " + mine + "/palette.txt, " + mine + "/tiles.txt and " + mine +
                              "/persons/ are not there; " + mine + "/map/ made MAP.DAT)"),
              std::string::npos)
        << result.out;
}

TEST_F(IsotoolBuild, RefusesFoldersItCannotUse) {
    const fs::path art = copyOfArt();
    // palette.txt stays, so the folder holds part of the art, and the message must name just the
    // two sources that are gone.
    fs::remove(art / "tiles.txt");
    fs::remove_all(art / "persons");
    fs::create_directories(root() / "empty");
    // A map's own folder given in place of the one above it: its tiles.txt
    // looks like art, so the message must say what the folder is.
    fs::create_directories(root() / "mine");
    fs::copy(fs::path(ART_DIR) / "map", root() / "mine" / "map");
    const std::string map_folder = (root() / "mine" / "map").string();
    struct case_T {
        std::vector<std::string> arguments;
        std::string message;
    };
    // These runs go straight to runTool, since build would create the missing output folder. In
    // the last case the map's tiles.txt is found, so only palette.txt and persons/ are reported as
    // lacking.
    const case_T cases[] = {
        {{"build", ART_DIR, (root() / "missing").string()}, "does not exist; make it first"},
        {{"build", (root() / "nowhere").string(), root().string()}, "does not exist or is not a folder"},
        {{"build", (root() / "empty").string(), root().string()}, "holds no world sources"},
        {{"build", art.string(), root().string()},
         "no " + (art / "tiles.txt").string() + ", " + (art / "persons").string() + "/: building _TAMO.DAT"},
        {{"build", map_folder, root().string()},
         "no " + map_folder + "/palette.txt, " + map_folder +
             "/persons/: building _TAMO.DAT takes palette.txt, "
             "tiles.txt and persons/; " +
             map_folder + " looks like a map's own folder: give the folder that holds it (" +
             (root() / "mine").string() + ")"},
    };
    for (const case_T& c : cases) {
        const tool_result_T result = runTool(c.arguments);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(root() / "missing"));
    // The incomplete art copy still has its map/ folder, so this also shows that the refusal comes
    // before a map is written.
    EXPECT_FALSE(fs::exists(root() / "MAP.DAT"));
}

}  // namespace
