// F2 in isoedit: MAP.DAT gets the map as the screen shows it, the old one
// stays as MAP.BAK, the title marks unsaved edits; a save that cannot be
// done changes no file, says why on standard error, and the program goes on.
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

script_key_T keyF2(int pass) { return keyPress(pass, "F2"); }

const std::string TITLE = "isoedit \u2014 MAP.DAT";
const std::string UNSAVED = TITLE + " *";
const char* const SAVED_MESSAGE = "isoedit: saved MAP.DAT\n";
// Only the start of the message; the reason follows it on the same line, so the tests look for the
// two separately.
const char* const NOT_SAVED = "isoedit: MAP.DAT not saved: ";

struct cell_T {
    int16 x, y;
};
// Reads the live person, so it has to be called while the world exists; the tests call it from
// on_pass and keep the copy for after the run.
cell_T cellOf(int k) { return {person[k]->returnX(), person[k]->returnY()}; }

// `bytes` with its person layer naming exactly the persons at `cells`.
std::vector<byte> withPersons(std::vector<byte> bytes, const cell_T (&cells)[MAX_PERSON + 1]) {
    // A cell has three bytes and the person layer is the third, hence the start at 2 and the step
    // of 3. The old numbers go first, or a person who has walked would be named in two cells.
    // Values outside 1 to MAX_PERSON stay as they are.
    for (std::size_t i = 2; i < bytes.size(); i += 3) {
        if (bytes[i] >= 1 && bytes[i] <= MAX_PERSON) bytes[i] = 0;
    }
    // A row is 300 bytes, 100 cells of three: person k at (50, 20) goes to byte 20 * 300 + 50 * 3
    // + 2 = 6152. If two persons shared a cell, the higher number would remain.
    for (int k = 1; k <= MAX_PERSON; k++) bytes[cells[k].y * 300 + cells[k].x * 3 + 2] = static_cast<byte>(k);
    return bytes;
}

std::vector<byte> mapInMemory() {
    // Takes a copy from the first byte of the array on, so the result outlasts the run that owns
    // the map.
    const byte* first = &map->m_map_data[0][0][0];
    return std::vector<byte>(first, first + MAP_FILE_SIZE);
}

// The first frame of a new start in the current folder.
std::vector<byte> frameOfANewStart() {
    std::vector<byte> frame;
    script_T script;
    // Escape already in pass 1 ends the run before anything else is pressed, so the frame kept is
    // the one the files alone produce.
    script.keys = {keyEscape(1)};
    script.on_pass = [&](int) { frame = screenIndices(); };
    const run_result_T result = runIsoedit(script);
    EXPECT_EQ(result.exit_status, 0);
    return frame;
}

class IsoeditSave : public testing::Test {
protected:
    void SetUp() override {
        // Person images alike in every facing and step, which no map file
        // holds, so a new start can show the very frame that was saved.
        data.write("_TAMO.DAT", fixtureGraphicData(true));
        original.set(10, 10, 2, 7);  // names nobody; stays as it is
        data.write("MAP.DAT", original.bytes);
    }
    void TearDown() override {
        // A saver installed by one test must not serve the next one, even when a test ends early.
        setFileSaver(nullptr);
        resetEngine();
    }
    // The tests use bare names such as MAP.DAT for files in this folder, so they rely on it being
    // the current folder.
    TDataFolder data;
    fixture_map_T original = fixtureMap();
};

TEST_F(IsoeditSave, F2SavesWhatTheScreenShowsAndKeepsTheOldMap) {
    script_T script;
    // The arrows move the player between the edits, so each edit lands where he stands in its own
    // pass. That is why the observer notes his cell in passes 2, 4 and 7 separately.
    script.keys = {keyChar(2, '+'), keyArrowRight(3), keyChar(4, '5'), keyArrowUp(5), keyArrowRight(6),
                   keyChar(7, '2'), keyArrowLeft(8),  keyF2(9),        keyEscape(10)};
    std::vector<std::string> titles;
    cell_T raised{}, tiled_4{}, tiled_1{};
    cell_T at_save[MAX_PERSON + 1] = {};
    std::vector<byte> frame_at_save;
    // The observer sees a pass before its key has worked: '+' in pass 2 marks the title from pass
    // 3 on, and F2 in pass 9 clears the mark in pass 10. The state noted in pass 9 is therefore
    // the one that gets saved.
    script.on_pass = [&](int pass) {
        titles.push_back(programTitle());
        if (pass == 2) raised = cellOf(1);
        if (pass == 4) tiled_4 = cellOf(1);
        if (pass == 7) tiled_1 = cellOf(1);
        if (pass != 9) return;
        for (int k = 1; k <= MAX_PERSON; k++) at_save[k] = cellOf(k);
        frame_at_save = screenIndices();
    };
    const run_result_T result = runIsoedit(script);
    EXPECT_EQ(result.exit_status, 0);
    // rfind with position 0 looks at the start of the text alone, so this asks whether the output
    // begins with BANK_LINES.
    EXPECT_EQ(result.output.rfind(BANK_LINES, 0), 0U) << result.output;
    EXPECT_EQ(result.errors, SAVED_MESSAGE);
    const std::vector<std::string> expected_titles = {TITLE,   TITLE,   UNSAVED, UNSAVED, UNSAVED,
                                                      UNSAVED, UNSAVED, UNSAVED, UNSAVED, TITLE};
    EXPECT_EQ(titles, expected_titles);

    fixture_map_T edited = original;
    // The third argument is the layer, 1 for height and 0 for tile. The digit keys write their
    // number less one, so '5' gives tile 4 and '2' gives tile 1.
    edited.set(raised.x, raised.y, 1, 1);
    edited.set(tiled_4.x, tiled_4.y, 0, 4);
    edited.set(tiled_1.x, tiled_1.y, 0, 1);
    EXPECT_EQ(data.read("MAP.DAT"), withPersons(edited.bytes, at_save));
    EXPECT_EQ(data.read("MAP.BAK"), original.bytes);
    // The three are _TAMO.DAT, MAP.DAT and MAP.BAK.
    EXPECT_EQ(data.snapshot().size(), 3U) << "no temporary file is left";
    // Reads the saved file back through a second run, so a map that is written wrongly but
    // consistently would still show as a different picture.
    EXPECT_EQ(frameOfANewStart(), frame_at_save);
}

TEST_F(IsoeditSave, F2MakesMapDatForAGeneratedWorld) {
    // Without a map file the program makes a world up, and there is no old map that could become
    // MAP.BAK.
    std::filesystem::remove("MAP.DAT");
    script_T script;
    script.keys = {keyF2(2), keyEscape(3)};
    std::vector<std::string> titles;
    std::vector<byte> world, frame_at_save;
    cell_T at_save[MAX_PERSON + 1] = {};
    script.on_pass = [&](int pass) {
        titles.push_back(programTitle());
        if (pass != 2) return;
        world = mapInMemory();
        for (int k = 1; k <= MAX_PERSON; k++) at_save[k] = cellOf(k);
        frame_at_save = screenIndices();
    };
    const run_result_T result = runIsoedit(script);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.errors, SAVED_MESSAGE);
    EXPECT_EQ(titles, (std::vector<std::string>{UNSAVED, UNSAVED, TITLE})) << "a made-up world is in no file";
    // A generated world has no fixture to compare with, so the expected file is built from the map
    // in memory and the cells where the persons stood when F2 was pressed.
    EXPECT_EQ(data.read("MAP.DAT"), withPersons(world, at_save));
    EXPECT_FALSE(std::filesystem::exists("MAP.BAK"));
    EXPECT_EQ(frameOfANewStart(), frame_at_save);
}

TEST_F(IsoeditSave, AWorldReadFromElsewhereIsSavedInTheCurrentFolder) {
    // As when the shipped world's folder is used for a start folder without files.
    std::filesystem::create_directory("shipped");
    std::filesystem::rename("MAP.DAT", "shipped/MAP.DAT");
    // MAP_FILE_NAME is a global that later runs read too, so the old value is put back straight
    // after the run, before the checks.
    const char* const read_from = MAP_FILE_NAME;
    MAP_FILE_NAME = "shipped/MAP.DAT";
    script_T script;
    script.keys = {keyChar(2, '+'), keyF2(3), keyEscape(4)};
    std::string title;
    script.on_pass = [&](int) { title = programTitle(); };
    const run_result_T result = runIsoedit(script);
    MAP_FILE_NAME = read_from;
    EXPECT_EQ(result.errors, SAVED_MESSAGE);
    EXPECT_EQ(title, TITLE);
    // The file that was read keeps its bytes: the save goes to MAP.DAT in the current folder,
    // where no earlier map stood, so no backup appears in either place.
    EXPECT_EQ(data.read("shipped/MAP.DAT"), original.bytes);
    EXPECT_EQ(data.read("MAP.DAT").size(), MAP_FILE_SIZE);
    EXPECT_FALSE(std::filesystem::exists("MAP.BAK"));
    EXPECT_FALSE(std::filesystem::exists("shipped/MAP.BAK"));
}

TEST_F(IsoeditSave, ASaveThatCannotBeDoneChangesNoFileAndTheProgramGoesOn) {
    struct case_T {
        const char* name;
        std::function<void()> arrange;  // before the run, in the data folder
        std::string reason;             // part of the message
    };
    // The write limits choose the file that fails. 0 and 20000 run out during the new map;
    // MAP_FILE_SIZE + 4000 lets the whole map through and stops 4000 bytes into the copy for
    // MAP.BAK. In both situations the files from before must remain, which the snapshots compare.
    const case_T cases[] = {
        {"a folder named MAP.DAT (so the world is made up)",
         [] {
             std::filesystem::remove("MAP.DAT");
             std::filesystem::create_directory("MAP.DAT");
         },
         "MAP.DAT is not a regular file"},
        {"a folder named MAP.BAK", [] { std::filesystem::create_directory("MAP.BAK"); },
         "MAP.BAK is not a regular file"},
        {"a full disk", [] { failFileWritesAfter(0); }, "cannot write MAP.DAT: " + fullDiskReason()},
        {"a disk that fills within the map", [] { failFileWritesAfter(20000); },
         "cannot write MAP.DAT: " + fullDiskReason()},
        {"a disk that fills within MAP.BAK", [] { failFileWritesAfter(MAP_FILE_SIZE + 4000); },
         "cannot write MAP.BAK: " + fullDiskReason()},
        {"a read error told at the close of MAP.DAT, copied to MAP.BAK",
         [] {
             setFileSaver([](const char* name, const char* backup, const byte* bytes, std::size_t length) {
                 // Close errors are switched on around the save alone. If they held for the whole
                 // run, the closes of the data files at start-up would add their own lines, and
                 // the check for a single line would fail.
                 failFileClosesWith(EIO);
                 const save_outcome_T outcome = saveFileAtomically(name, backup, bytes, length);
                 failFileClosesWith(0);
                 return outcome;
             });
         },
         std::string("cannot read MAP.DAT: ") + std::strerror(EIO)},
        {"a host whose own service refuses",
         [] {
             setFileSaver([](const char*, const char*, const byte*, std::size_t) {
                 // Apart from the reason the outcome stays as constructed, and that counts as not
                 // saved.
                 save_outcome_T refused;
                 std::snprintf(refused.reason, sizeof refused.reason, "the page offers no download");
                 return refused;
             });
         },
         "the page offers no download"},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        TDataFolder folder;
        folder.write("_TAMO.DAT", fixtureGraphicData());
        folder.write("MAP.DAT", original.bytes);
        script_T script;
        script.keys = {keyChar(2, '+'), keyF2(3), keyChar(4, '6'), keyEscape(5)};
        std::string title;
        int tile_after = -1;
        script.on_pass = [&](int pass) {
            if (pass != 5) return;
            title = programTitle();
            tile_after = map->m_map_data[person[1]->returnY()][person[1]->returnX()][Emap_tile];
        };
        // Power-on and run are separate calls here so that arrange can come between them. The
        // snapshot follows arrange, so that a folder it makes or a file it removes belongs to the
        // state that must not change.
        enginePowerOn(script);
        c.arrange();
        const auto before = folder.snapshot();
        const run_result_T result = scriptRun([] { isoedit::programMain(); });
        setFileSaver(nullptr);
        EXPECT_EQ(folder.snapshot(), before);
        EXPECT_EQ(result.errors.rfind(NOT_SAVED, 0), 0U) << result.errors;
        EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
        // The first line break is also the last character, so there is exactly one line.
        EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << "one line";
        // '6' in pass 4 writes tile 5, which the observer sees in pass 5.
        EXPECT_EQ(tile_after, 5) << "the key after F2 was carried out";
        EXPECT_EQ(title, UNSAVED);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.output.rfind(BANK_LINES, 0), 0U) << result.output;
    }
}

TEST_F(IsoeditSave, AReadOnlyFolderIsSaidAndNothingChanges) {
    const auto before = data.snapshot();
    script_T script;
    script.keys = {keyChar(2, '+'), keyF2(3), keyEscape(4)};
    run_result_T result;
    {
        // The guard lives in a block of its own, so it is gone before the folder is compared and
        // cleared away.
        const TReadOnlyFolder read_only(data.path());
        if (!read_only.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        result = runIsoedit(script);
    }
    EXPECT_EQ(data.snapshot(), before);
    EXPECT_EQ(result.errors.rfind(NOT_SAVED, 0), 0U) << result.errors;
    EXPECT_NE(result.errors.find("Permission denied"), std::string::npos) << result.errors;
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(programTitle(), UNSAVED);
}

// small_disk.sh runs this on a small file system of its own (TMPDIR), which
// a filler file fills up but for `room` bytes: none at all, or room for the
// new map but not for the copy that becomes MAP.BAK.
TEST_F(IsoeditSave, AReallyFullDiskChangesNoFile) {
    if (std::getenv("ISO_SMALL_DISK") == nullptr) GTEST_SKIP() << "small_disk.sh runs this on a small disk";
    const struct {
        long room;
        const char* file;  // the file the reason names
    } rooms[] = {{0, "MAP.DAT"}, {36864, "MAP.BAK"}};
    for (const auto& [room, file] : rooms) {
        SCOPED_TRACE(room);
        const int filler = open("FILLER", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(filler, 0);
        const std::vector<byte> block(4096, 1);
        off_t size = 0;
        // A write may take less than a block, so the sizes returned are added up. The loop ends at
        // the first result that is not positive, and the next check makes sure that a full disk
        // was the cause.
        for (ssize_t n; (n = write(filler, block.data(), static_cast<unsigned>(block.size()))) > 0;)
            size += static_cast<off_t>(n);
        ASSERT_EQ(errno, ENOSPC);
        // Cutting the tail off the filler gives back `room` bytes; 36864 is nine blocks of 4096.
        ASSERT_EQ(ftruncate(filler, size - room), 0);
        close(filler);
        const auto before = data.snapshot();
        script_T script;
        script.keys = {keyChar(2, '+'), keyF2(3), keyEscape(4)};
        const run_result_T result = runIsoedit(script);
        EXPECT_EQ(data.snapshot(), before);
        EXPECT_EQ(result.errors.rfind(NOT_SAVED, 0), 0U) << result.errors;
        EXPECT_NE(result.errors.find(std::string("cannot write ") + file + ": " + fullDiskReason()),
                  std::string::npos)
            << result.errors;
        // The reason names the file the user knows, not the temporary one being written.
        EXPECT_EQ(result.errors.find(".tmp"), std::string::npos) << result.errors;
        EXPECT_EQ(result.exit_status, 0);
        // The filler is part of both snapshots, so it goes only after they have been compared; the
        // next round then fills the disk afresh.
        std::filesystem::remove("FILLER");
    }
}

TEST_F(IsoeditSave, OnlyF2InIsoeditWritesAFile) {
    const auto before = data.snapshot();
    // One key per pass from pass 2 on: 254 scan codes with character 0, leaving out F2's 0x3C,
    // then 254 characters with scan code 0, leaving out Escape's 27, which would end the run
    // early. Escape itself follows in pass 2 + 508 = 510.
    script_T every_other_key;
    int pass = 2;
    for (int scan = 1; scan < 256; scan++) {
        if (scan != 0x3C) every_other_key.keys.push_back({pass++, 0, static_cast<byte>(scan)});
    }
    for (int character = 1; character < 256; character++) {
        if (character != 27) every_other_key.keys.push_back({pass++, static_cast<byte>(character), 0});
    }
    every_other_key.keys.push_back(keyEscape(pass));
    run_result_T result = runIsoedit(every_other_key);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(data.snapshot(), before);

    script_T f2;
    // The same keys save the map in isoedit.
    f2.keys = {keyChar(2, '+'), keyF2(3), keyEscape(4)};
    result = runIsoview(f2);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(data.snapshot(), before) << "isoview never writes";
}

}  // namespace
