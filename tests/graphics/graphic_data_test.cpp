/*
 * Tests loading and releasing the graphic data file with real files in a folder of their own. Each
 * test builds the file from a sound palette and 48 image records, spoils it where needed, writes
 * it and calls load, which runs the loader under the rules of the viewer or the editor. The exit
 * status and the printed text then tell how the load ended, with -1 standing for a load that ran
 * to its end. The tables of images and shapes are global, so the fixture releases them after each
 * test.
 */
#include "graphics/graphic_data.h"
#include "graphics/encoder.h"
#include "graphics/image.h"
#include "graphics/image_shape.h"
#include "tests/graphics/test_programs.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The records of a file: 24 tiles, then 24 persons, each 2-byte N + stream.
struct graphic_file_T {
    std::vector<byte> palette;
    std::vector<std::vector<byte>> records;  // image blocks as encodeImage writes them

    std::vector<byte> bytes() const {
        std::vector<byte> all = palette;
        for (const auto& record : records) all.insert(all.end(), record.begin(), record.end());
        return all;
    }
    // Where record `index` starts in the file.
    std::size_t offsetOf(int index) const {
        // Records vary in size, so an offset is the palette plus the sizes of all records before
        // it. An index of 0 gives the first byte after the palette.
        std::size_t offset = palette.size();
        for (int i = 0; i < index; ++i) offset += records[i].size();
        return offset;
    }
};

// Each image differs from the others in width and colour, so one stored in the wrong table place
// would be noticed. All have three lines: a full one, an empty one and a single pixel.
graphic_file_T soundFile() {
    graphic_file_T file;
    for (std::size_t i = 0; i < PALETTE_BYTES; ++i) file.palette.push_back(static_cast<byte>(i % 64));
    for (int i = 0; i < MAX_TILE + MAX_CHARA; ++i) {
        // Image i is i + 1 pixels wide, with the colour i.
        file.records.push_back(encodeImage({std::vector<int>(i + 1, i), {TRANSPARENT}, {i}}));
    }
    return file;
}

// Builds records by hand for streams that encodeImage would not write, such as one without its end
// mark. The length is stored as given and is not checked against the stream.
std::vector<byte> rawRecord(word length, const std::vector<byte>& stream) {
    std::vector<byte> record(2);
    writeLe16(record.data(), length);
    record.insert(record.end(), stream.begin(), stream.end());
    return record;
}

class GraphicData : public testing::Test {
protected:
    void SetUp() override {
        old_directory_ = fs::current_path();
        // The test's name is part of the folder name, which keeps tests running side by side from
        // sharing a file.
        directory_ =
            fs::temp_directory_path() /
            ("graphic_data_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(directory_);
        fs::current_path(directory_);
    }
    void TearDown() override {
        releaseGraphicData();
        // Leave the folder before removing it, since Windows refuses to delete a current
        // directory.
        fs::current_path(old_directory_);
        fs::remove_all(directory_);
    }

    static void write(const std::vector<byte>& contents) {
        // Binary mode keeps bytes equal to a newline from being translated, and trunc lets a
        // shorter file replace a longer one. The stream closes on return, so the loader finds the
        // contents complete.
        std::ofstream out(GRAPHIC_DATA_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(contents.data()),
                  static_cast<std::streamsize>(contents.size()));
    }

    // With the default of -1 no allocation fails. Otherwise that many blocks are granted and the
    // next is refused, counted from just before the tables are cleared and loaded.
    static run_result_T load(const program_T& rules, long allocations = -1) {
        enginePowerOn(script_T{});
        return scriptRun([&] {
            program = &rules;
            failAllocationsAfter(allocations);
            clearGraphicData();
            loadGraphicData();
        });
    }

private:
    fs::path old_directory_;
    fs::path directory_;
};

TEST_F(GraphicData, LoadsEveryTableAndMeasuresEveryImage) {
    const graphic_file_T file = soundFile();
    write(file.bytes());
    const run_result_T result = load(VIEWER_RULES);
    ASSERT_EQ(result.exit_status, -1) << result.output;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(0, std::memcmp(palette_data, file.palette.data(), PALETTE_BYTES));
    for (int i = 0; i < MAX_TILE + MAX_CHARA; ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i);
        const byte* image = i < MAX_TILE ? tile_data[i] : object_data[i - MAX_TILE];
        const image_shape_T* shape = i < MAX_TILE ? tile_shape[i] : object_shape[i - MAX_TILE];
        ASSERT_NE(image, nullptr);
        const std::vector<byte>& record = file.records[i];
        // The stored block keeps its two length bytes in front of the stream, so it equals the
        // whole record.
        EXPECT_EQ(std::vector<byte>(image, image + record.size()), record);
        ASSERT_NE(shape, nullptr);
        // The shape points into the loaded block and holds no copy, so the block has to outlive
        // the shape.
        EXPECT_EQ(shape->image, image);
        EXPECT_EQ(shape->width, i + 1);
        EXPECT_EQ(shape->lines, 3);
    }
    // TearDown releases once more after this, so a second release of emptied tables is exercised
    // as well.
    releaseGraphicData();
    EXPECT_EQ(tile_data[0], nullptr);
    EXPECT_EQ(tile_shape[0], nullptr);
    EXPECT_EQ(object_data[MAX_CHARA - 1], nullptr);
    EXPECT_EQ(object_shape[MAX_CHARA - 1], nullptr);
}

TEST_F(GraphicData, EndMarkOnlyImageAndTrailingBytesLoad) {
    graphic_file_T file = soundFile();
    // The smallest valid stream is one empty line and the end mark, which gives a width of 0.
    file.records[3] = rawRecord(2, {0xFF, 0xFF});
    for (const std::vector<byte>& tail : {std::vector<byte>{}, std::vector<byte>{1, 2, 3, 0xFF}}) {
        std::vector<byte> contents = file.bytes();
        contents.insert(contents.end(), tail.begin(), tail.end());
        write(contents);
        for (const program_T* rules : {&VIEWER_RULES, &EDITOR_RULES}) {
            SCOPED_TRACE(testing::Message() << rules->name << " with " << tail.size() << " trailing bytes");
            ASSERT_EQ(load(*rules).exit_status, -1);
            EXPECT_EQ(std::vector<byte>(tile_data[3], tile_data[3] + 4),
                      (std::vector<byte>{2, 0, 0xFF, 0xFF}));
            EXPECT_EQ(tile_shape[3]->width, 0);
            // Record 47 is person 23, the last in the file and so the one right before the
            // trailing bytes.
            EXPECT_EQ(std::vector<byte>(object_data[23], object_data[23] + file.records[47].size()),
                      file.records[47]);
        }
    }
}

TEST_F(GraphicData, OpensTheFileForReadingOnly) {
    write(soundFile().bytes());
    // With write permission gone, an open that also asks for writing fails for an ordinary user.
    fs::permissions(GRAPHIC_DATA_FILE,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(load(EDITOR_RULES).exit_status, -1);
    EXPECT_EQ(load(VIEWER_RULES).exit_status, -1);
    // Windows removes no read-only file, and the fixture removes the folder.
    fs::permissions(GRAPHIC_DATA_FILE, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(GraphicData, MissingFileIsReportedPerProgram) {
    // Nothing has been written yet, so the fixture's folder is empty.
    const run_result_T viewer = load(VIEWER_RULES);
    EXPECT_EQ(viewer.exit_status, 1);
    EXPECT_EQ(viewer.output, "File not found.\n");
    const run_result_T editor = load(EDITOR_RULES);
    EXPECT_EQ(editor.exit_status, 1);
    EXPECT_EQ(editor.output, "File not found : TAMO.DAT\n");
    for (int i = 0; i < MAX_TILE; ++i) EXPECT_EQ(tile_data[i], nullptr);
}

TEST_F(GraphicData, ShortFileEndsTheViewerWithWhereAndTheEditorWithError100) {
    const graphic_file_T file = soundFile();
    struct case_T {
        std::size_t size;
        const char* where;
    };
    // Each size cuts the file at an edge. For tile 7, one byte past its offset splits the length,
    // two bytes leave the length whole but no stream, and one byte before tile 8 lacks only the
    // last stream byte. Persons count from 0 again, so record 47 is person 23.
    const case_T cases[] = {
        {0, "the palette"},
        {767, "the palette"},
        {PALETTE_BYTES, "the length of tile image 0"},
        {file.offsetOf(7) + 1, "the length of tile image 7"},
        {file.offsetOf(7) + 2, "tile image 7"},
        {file.offsetOf(8) - 1, "tile image 7"},
        {file.offsetOf(MAX_TILE), "the length of person image 0"},
        {file.offsetOf(47) + 3, "person image 23"},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes");
        std::vector<byte> contents = file.bytes();
        contents.resize(c.size);
        write(contents);
        const run_result_T viewer = load(VIEWER_RULES);
        EXPECT_EQ(viewer.exit_status, 1);
        EXPECT_EQ(viewer.output, std::string("_TAMO.DAT: file ends inside ") + c.where + "\n");
        const run_result_T editor = load(EDITOR_RULES);
        EXPECT_EQ(editor.exit_status, 100);
        EXPECT_EQ(editor.output, "Runtime error 100 at loadGraphicData.\n");
    }
}

TEST_F(GraphicData, RefusesImagesThatAreNotValidInBothPrograms) {
    struct case_T {
        int index;
        std::vector<byte> record;
        std::string message;
    };
    std::vector<byte> huge_stream(65535, 0x00);
    // Starting with a complete empty image leaves the length as the only thing wrong. The block
    // also holds the two length bytes, so 65534 already makes 65536 in total, one more than 16
    // bits can express.
    huge_stream[0] = 0xFF;
    huge_stream[1] = 0xFF;
    const case_T cases[] = {
        {7, rawRecord(3, {0x00, 0x01, 5}),
         "_TAMO.DAT: tile image 7 is not a valid image: the stream ends without its end mark at byte 3"},
        {7, rawRecord(4, {0x00, 0x01, 5, 0xFF}),
         "_TAMO.DAT: tile image 7 is not a valid image: the stream ends without its end mark at byte 4"},
        {30, rawRecord(5, {0x00, 0x04, 1, 2, 3}),
         "_TAMO.DAT: person image 6 is not a valid image: literal run at byte 1 runs past the stream's end"},
        {0, rawRecord(0, {}),
         "_TAMO.DAT: tile image 0 is not a valid image: the stream ends without its end mark at byte 0"},
        {2, rawRecord(65534, std::vector<byte>(huge_stream.begin(), huge_stream.end() - 1)),
         "_TAMO.DAT: tile image 2 is not a valid image: its length 65534 leaves no room for the length "
         "itself"},
        {2, rawRecord(65535, huge_stream),
         "_TAMO.DAT: tile image 2 is not a valid image: its length 65535 leaves no room for the length "
         "itself"},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.message);
        graphic_file_T file = soundFile();
        file.records[c.index] = c.record;
        write(file.bytes());
        // Unlike a short file, an invalid image gives the same status and message in both
        // programs.
        for (const program_T* rules : {&VIEWER_RULES, &EDITOR_RULES}) {
            const run_result_T result = load(*rules);
            EXPECT_EQ(result.exit_status, 1) << rules->name;
            EXPECT_EQ(result.output, c.message + "\n") << rules->name;
        }
    }
}

// Every image takes two blocks, its own and its shape's; either failing
// takes the program's failure path.
TEST_F(GraphicData, FailedAllocationEndsEitherProgram) {
    write(soundFile().bytes());
    struct case_T {
        const program_T* rules;
        long allocations;
        int exit_status;
        const char* output;
    };
    // Tiles 0 to 2 use six blocks, so a limit of 6 refuses the block of tile 3 and a limit of 7
    // its shape. After 48 blocks the tiles are done and person 0 comes next. The editor reports
    // the same status whichever of the two blocks is refused.
    const case_T cases[] = {
        {&VIEWER_RULES, 6, 1, "_TAMO.DAT: not enough memory for tile image 3\n"},  // its block
        {&VIEWER_RULES, 7, 1, "_TAMO.DAT: not enough memory for tile image 3\n"},  // its shape
        {&VIEWER_RULES, 2 * MAX_TILE + 1, 1, "_TAMO.DAT: not enough memory for person image 0\n"},
        {&EDITOR_RULES, 2 * MAX_TILE, 203, "Runtime error 203 at loadGraphicData.\n"},
        {&EDITOR_RULES, 2 * MAX_TILE + 1, 203, "Runtime error 203 at loadGraphicData.\n"},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rules->name << " after " << c.allocations << " blocks");
        const run_result_T result = load(*c.rules, c.allocations);
        EXPECT_EQ(result.exit_status, c.exit_status);
        EXPECT_EQ(result.output, c.output);
        // Images loaded before the failure are still in the tables, so they are released before
        // the next case loads.
        releaseGraphicData();
    }
}

}  // namespace
