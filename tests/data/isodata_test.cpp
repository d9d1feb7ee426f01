// isodata: the same sources give the same bytes, and a broken source stops
// the build with the place of the fault instead of shipping a bad world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a temporary folder of its own, which holds the copied sources, the output
// folders and the captured error text. The tests never write into the real art folder: a case that
// needs broken sources edits a copy under root.
class Isodata : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "isodata_test_XXXXXX").string();
        // mkdtemp replaces the six X's inside the string it is given, so pattern names the real
        // folder only after this call, and root must be set from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs isodata on `art` into a new folder `name`; returns its exit status.
    int build(const fs::path& art, const std::string& name) {
        fs::create_directory(root / name);
        // The shell runs this line, so the paths are quoted to survive blanks. The redirection
        // overwrites the errors file on each run, which means errors() tells of the latest build
        // alone.
        const std::string command = std::string(ISODATA_PATH) + " '" + art.string() + "' '" +
                                    (root / name).string() + "' 2> '" + (root / "errors").string() + "'";
        const int status = std::system(command.c_str());
        // A program ended by a signal has no exit status and gives -1, so a crash can pass neither
        // for success (0) nor for a reported fault (1).
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path copyOfArt() {
        // The copy does not overwrite, and throws if a file is already there, so a caller that
        // wants a second copy must remove root/art first.
        fs::copy(ART_DIR, root / "art", fs::copy_options::recursive);
        return root / "art";
    }
    std::string errors() { return readText(root / "errors"); }

    fs::path root;
};

TEST_F(Isodata, TwoBuildsGiveTheSameBytesAsTheShippedFiles) {
    ASSERT_EQ(build(ART_DIR, "one"), 0) << errors();
    ASSERT_EQ(build(ART_DIR, "two"), 0) << errors();
    for (const char* name : {"_TAMO.DAT", "MAP.DAT"}) {
        const std::string one = readText(root / "one" / name);
        // readText gives an empty string for a file that cannot be opened, so without this check
        // two missing outputs would compare as equal.
        EXPECT_FALSE(one.empty()) << name;
        EXPECT_EQ(one, readText(root / "two" / name)) << name;
        EXPECT_EQ(one, readText(fs::path(SHIPPED_DATA_DIR) / name)) << name;
    }
}

struct broken_source_T {
    const char* file;  // within art/
    const char* find;  // text to replace (empty: append)
    const char* replace;
    const char* message;  // part of the error isodata must give
};

TEST_F(Isodata, ABrokenSourceStopsTheBuildAndSaysWhere) {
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
    for (const broken_source_T& c : cases) {
        // Every case starts from a fresh copy, so the fault of the case before cannot be the one
        // that is reported.
        fs::remove_all(root / "art");
        const fs::path art = copyOfArt();
        std::string text = readText(art / c.file);
        if (*c.find == '\0') {
            text += c.replace;
        } else {
            const auto at = text.find(c.find);
            // Only the first match is replaced: "\n0000" becoming "\n5000" spoils one row of the
            // heights. If the text is no longer in the art, the case would build an unbroken
            // source, so the test stops here.
            ASSERT_NE(at, std::string::npos) << c.file << ": " << c.find;
            text.replace(at, std::string(c.find).size(), c.replace);
        }
        writeText(art / c.file, text);
        EXPECT_EQ(build(art, "out"), 1) << c.file << ": " << c.replace;
        EXPECT_NE(errors().find(c.message), std::string::npos) << c.file << " gave: " << errors();
        // build() accepts a folder that already exists, so the output is removed to keep one
        // case's files out of the next.
        fs::remove_all(root / "out");
    }
}

}  // namespace
