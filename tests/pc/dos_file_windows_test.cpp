// Data files on Windows: only a regular file opens, under a name in any
// language; a folder, a device or a pipe under a data file's name is taken
// as missing.
#include "pc/pc.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(DosFile, OnlyRegularFilesOpenUnderNamesInAnyLanguage) {
    const TDataFolder folder;
    const std::string name =
        "\xc3\x9c"
        "BERSICHT \xe5\x9c\xb0\xe5\x9b\xb3.DAT";  // "ÜBERSICHT 地図.DAT"
    folder.write(name, {'d', 'a', 't', 'a'});
    std::filesystem::create_directory("DIR.DAT");

    for (const std::string& path : {name, folder.path() + "\\" + name, folder.path() + "/" + name}) {
        std::FILE* file = dosOpenForReading(path.c_str());
        ASSERT_NE(file, nullptr) << path;
        char read[5] = "";
        EXPECT_EQ(std::fread(read, 1, 4, file), 4U);
        EXPECT_STREQ(read, "data");
        std::fclose(file);
    }
    for (const char* refused : {"DIR.DAT", "MISSING.DAT", "NUL", "CON", "\\\\.\\pipe\\isoworld-none"})
        EXPECT_EQ(dosOpenForReading(refused), nullptr) << refused;
}

TEST(DosFile, TheCurrentFolderComesBackInUtf8) {
    const TDataFolder folder;
    const std::string inner = "Karten \xc3\xa9t\xc3\xa9";  // "Karten été"
    std::filesystem::create_directory(utf8Path(inner));
    std::filesystem::current_path(utf8Path(inner));
    char path[1024] = "";
    ASSERT_TRUE(dosCurrentFolder(path, sizeof path));
    const std::string told = path;
    EXPECT_EQ(told.substr(told.size() - inner.size()), inner) << told;
    EXPECT_FALSE(dosCurrentFolder(path, 4)) << "a path longer than the space is not cut";
}

}  // namespace
