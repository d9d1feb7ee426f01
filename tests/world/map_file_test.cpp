// Creating the map from MAP.DAT under both programs' rules.
#include "pc/pc.h"
#include "world_fixture.h"

#include <filesystem>
#include <string>

namespace {

using MapFileTest = WorldTest;

// Since 37 and 100 share no factor, the 100 patterned cells fall one to each column and one to
// each row. For i = 3 the cell is (3, 11) with tile 3 and height 3, so swapped axes or a shifted
// row would show up in a byte comparison.
map_bytes_T patternedMap() {
    map_bytes_T bytes = blankMapBytes();
    for (int i = 0; i < 100; i++)
        setCell(bytes, i, (i * 37) % 100, static_cast<byte>(i % 6), static_cast<byte>(i % 5), 0);
    return bytes;
}

// Persons 1 and 2 share row 30 and differ in x, while person 3 shares column 20 with person 1 and
// differs in y. That is why one coordinate each is enough to tell them apart.
TEST_F(MapFileTest, BothProgramsLoadTheStoreByteForByte) {
    map_bytes_T bytes = patternedMap();
    setCell(bytes, 20, 30, 1, 2, 1);
    setCell(bytes, 21, 30, 1, 2, 2);
    setCell(bytes, 20, 31, 1, 2, 3);
    writeMapFile(bytes);
    for (const program_T* rules : {&VIEWER_LIKE, &EDITOR_LIKE}) {
        releaseMap();
        ASSERT_EQ(makeMap(*rules).exit_status, -1) << rules->name;
        EXPECT_EQ(storeBytes(*map), bytes) << rules->name;
        EXPECT_EQ(person[1]->returnX(), 20);
        EXPECT_EQ(person[2]->returnX(), 21);
        EXPECT_EQ(person[3]->returnY(), 31);
    }
}

// The last cell counts in storage order, row by row: (3, 40) comes after (10, 5) although its x is
// smaller. Loading only reads the layer, so both marks of person 2 stay, and person 3, which has
// no mark, is left at (0, 0).
TEST_F(MapFileTest, PersonStandsAtTheLastCellCarryingItsNumber) {
    map_bytes_T bytes = blankMapBytes();
    setCell(bytes, 10, 5, 3, 0, 2);
    setCell(bytes, 3, 40, 3, 0, 2);
    setCell(bytes, 0, 0, 3, 0, 7);  // nobody, and no 3 anywhere
    writeMapFile(bytes);
    ASSERT_EQ(makeMap(VIEWER_LIKE).exit_status, -1);
    EXPECT_EQ(person[2]->returnX(), 3);
    EXPECT_EQ(person[2]->returnY(), 40);
    EXPECT_EQ(personAt(10, 5), 2);
    EXPECT_EQ(personAt(3, 40), 2);
    EXPECT_EQ(person[3]->returnX(), 0);
    EXPECT_EQ(person[3]->returnY(), 0);
    EXPECT_EQ(personAt(0, 0), 7);
}

TEST_F(MapFileTest, BytesAfterTheMapAreIgnored) {
    map_bytes_T bytes = patternedMap();
    map_bytes_T longer = bytes;
    // 5000 is not a multiple of the 3 bytes of a cell, so the file does not end on a cell boundary
    // either.
    longer.insert(longer.end(), 5000, 0x02);
    writeMapFile(longer);
    for (const program_T* rules : {&VIEWER_LIKE, &EDITOR_LIKE}) {
        releaseMap();
        ASSERT_EQ(makeMap(*rules).exit_status, -1) << rules->name;
        EXPECT_EQ(storeBytes(*map), bytes) << rules->name;
    }
}

TEST_F(MapFileTest, ShortFileStopsBothPrograms) {
    const map_bytes_T bytes = patternedMap();
    struct case_T {
        std::size_t size;
        const program_T* rules;
        int status;
        std::string output;
    };
    // The viewer reports the size it found and ends with 1, while the editor ends with the number
    // of its runtime error. 15000 bytes are exactly 50 rows of 300, so a check made only within a
    // row would miss that case.
    const case_T cases[] = {
        {29999, &VIEWER_LIKE, 1, "MAP.DAT: file is 29999 bytes, a map needs 30000.\n"},
        {0, &VIEWER_LIKE, 1, "MAP.DAT: file is 0 bytes, a map needs 30000.\n"},
        {29999, &EDITOR_LIKE, 100, "Runtime error 100 at TMap::TMap.\n"},
        {15000, &EDITOR_LIKE, 100, "Runtime error 100 at TMap::TMap.\n"},  // ends on a row boundary
        {0, &EDITOR_LIKE, 100, "Runtime error 100 at TMap::TMap.\n"},
    };
    for (const case_T& c : cases) {
        powerOnAgain();
        writeMapFile(map_bytes_T(bytes.begin(), bytes.begin() + static_cast<long>(c.size)));
        const run_result_T result = makeMap(*c.rules);
        EXPECT_EQ(result.exit_status, c.status) << c.rules->name << " " << c.size;
        EXPECT_EQ(result.output, c.output) << c.rules->name << " " << c.size;
        // A failed load must not leave a partly filled map behind the global pointer.
        EXPECT_EQ(map, nullptr);
    }
}

TEST_F(MapFileTest, MissingFileEndsTheViewerNamingItOnStandardErrorOnly) {
    const run_result_T result = makeMap(VIEWER_LIKE);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "");
    // The message contains the working directory, which depends on where the tests run, so the
    // expected text is put together here.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_NE(result.errors.find("cannot open MAP.DAT in " + here + "\n"), std::string::npos)
        << result.errors;
    EXPECT_EQ(map, nullptr);
}

TEST_F(MapFileTest, MissingFileMakesTheEditorAWorld) {
    const run_result_T result = makeMap(EDITOR_LIKE);
    // A status of -1 means that makeMap came back without ending the program.
    ASSERT_EQ(result.exit_status, -1);
    EXPECT_EQ(result.output, "");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(person[1]->returnX(), 50);
    EXPECT_EQ(personAt(50, 50), 1);
}

TEST_F(MapFileTest, StoreThatCannotBeHadStopsEachProgramItsWay) {
    // The file is complete, so the failed allocation is the only thing that can stop either
    // program.
    writeMapFile(blankMapBytes());
    failAllocationsAfter(0);
    run_result_T result = makeMap(VIEWER_LIKE);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Map Allocation Error\n");
    powerOnAgain();
    // The limit is set anew for the second program, after powerOnAgain. With 0 the very first
    // allocation fails.
    failAllocationsAfter(0);
    result = makeMap(EDITOR_LIKE);
    EXPECT_EQ(result.exit_status, 203);
    EXPECT_EQ(result.output, "Runtime error 203 at TMap.\n");
}

}  // namespace
