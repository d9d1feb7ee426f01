// Screenshots on Windows go to the user's Pictures known folder, which the
// shell makes when it is missing.
#include "host/sdl/sdl_pictures_folder.h"

#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(PicturesFolder, IsTheUsersPicturesKnownFolder) {
    const pictures_folder_T found = picturesFolder();
    const std::string& folder = found.path;
    EXPECT_EQ(found.passed_over, "");
    const std::filesystem::path path = utf8Path(folder);
    EXPECT_TRUE(path.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::is_directory(path)) << folder;
    EXPECT_NE(folder, std::filesystem::current_path().string()) << "the fallback, not the known folder";
}
