// Ctrl+Z and Ctrl+Y in isoedit: edit sequences against the map they must
// leave and the title's mark; what the window is told; the history's bound.
#include "isoedit/history.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string TITLE = "isoedit \u2014 MAP.DAT";
const std::string UNSAVED = TITLE + " *";

// One key a pass from pass 2: + - 1..6 as typed, R L U D the arrows,
// z Ctrl+Z, y Ctrl+Y, Y Ctrl+Shift+Z, S F2; Escape after the last.
script_T scriptOf(const std::string& keys) {
    shift_state_T ctrl;
    ctrl.ctrl = true;
    shift_state_T ctrl_shift = ctrl;
    ctrl_shift.shift = true;
    script_T script;
    int pass = 2;
    for (const char key : keys) {
        switch (key) {
        case 'R': script.keys.push_back(keyArrowRight(pass)); break;
        case 'L': script.keys.push_back(keyArrowLeft(pass)); break;
        case 'U': script.keys.push_back(keyArrowUp(pass)); break;
        case 'D': script.keys.push_back(keyArrowDown(pass)); break;
        case 'z': script.keys.push_back(keyPress(pass, "KeyZ", ctrl)); break;
        case 'y': script.keys.push_back(keyPress(pass, "KeyY", ctrl)); break;
        case 'Y': script.keys.push_back(keyPress(pass, "KeyZ", ctrl_shift)); break;
        case 'S': script.keys.push_back(keyPress(pass, "F2")); break;
        default: script.keys.push_back(keyChar(pass, key)); break;
        }
        pass++;
    }
    script.keys.push_back(keyEscape(pass));
    return script;
}

// The tile and height layers, which the edits change; the persons move.
std::vector<byte> groundOf(const std::vector<byte>& map_bytes) {
    std::vector<byte> ground;
    for (std::size_t i = 0; i < map_bytes.size(); i += 3) {
        ground.push_back(map_bytes[i]);
        ground.push_back(map_bytes[i + 1]);
    }
    return ground;
}

struct cell_change_T {
    int x, y;
    TMapAttribute attribute;
    byte value;
};

class IsoeditUndo : public testing::Test {
protected:
    void SetUp() override {
        data.write("_TAMO.DAT", fixtureGraphicData());
        data.write("MAP.DAT", original.bytes);
    }
    void TearDown() override { resetEngine(); }

    // Runs the keys; the ground as it stands at Escape and the last title.
    run_result_T run(const std::string& keys, std::vector<byte>& ground, std::string& title) {
        script_T script = scriptOf(keys);
        const int escape_pass = script.keys.back().pass;
        script.on_pass = [&](int pass) {
            if (pass != escape_pass) return;
            const byte* first = &map->m_map_data[0][0][0];
            ground = groundOf(std::vector<byte>(first, first + MAP_FILE_SIZE));
            title = programTitle();
        };
        return runIsoedit(script);
    }

    TDataFolder data;
    // Grass at height 0 everywhere; the player at 50,50, the chasers far
    // enough away that they never stand in its way here.
    fixture_map_T original = fixtureMap();
};

TEST_F(IsoeditUndo, EditSequencesLeaveTheMapTheyMust) {
    const struct {
        const char* keys;
        std::vector<cell_change_T> changes;  // from the map as loaded
        bool unsaved;
    } cases[] = {
        {"++z", {{50, 50, Emap_height, 1}}, true},
        {"++zz", {}, false},
        {"++zzz", {}, false},  // nothing more to undo
        {"+zy", {{50, 50, Emap_height, 1}}, true},
        {"+zY", {{50, 50, Emap_height, 1}}, true},  // Ctrl+Shift+Z redoes too
        {"+zyy", {{50, 50, Emap_height, 1}}, true},
        // A new edit after an undo drops what could have been redone.
        {"++z5y", {{50, 50, Emap_height, 1}, {50, 50, Emap_tile, 4}}, true},
        // Steps come back in the order they were made, wherever the player is.
        {"+R+L5z", {{50, 50, Emap_height, 1}, {51, 50, Emap_height, 1}}, true},
        {"+R+L5zzz", {}, false},
        {"+R+L5zzzyy", {{50, 50, Emap_height, 1}, {51, 50, Emap_height, 1}}, true},
        // Setting the tile a cell has, or '-' at height 0, is no step.
        {"66z", {}, false},
        {"-z", {}, false},
        {"5+-z", {{50, 50, Emap_tile, 4}, {50, 50, Emap_height, 1}}, true},
        // A save moves the state that counts as saved.
        {"+Sz", {}, true},
        {"+Szy", {{50, 50, Emap_height, 1}}, false},
        {"++Sz", {{50, 50, Emap_height, 1}}, true},
        {"++Szy", {{50, 50, Emap_height, 2}}, false},
        // The state saved lay among the steps a new edit dropped: it is
        // no longer reachable, so nothing clears the mark but a save.
        {"++zSz+zy", {{50, 50, Emap_height, 1}}, true},
        {"+z+Szz", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fixture_map_T expected = original;
        // The cells as they were saved: what the file holds now.
        for (const cell_change_T& change : c.changes)
            expected.set(change.x, change.y, change.attribute, change.value);
        data.write("MAP.DAT", original.bytes);
        std::vector<byte> ground;
        std::string title;
        const run_result_T result = run(c.keys, ground, title);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(ground, groundOf(expected.bytes));
        EXPECT_EQ(title, c.unsaved ? UNSAVED : TITLE);
        std::filesystem::remove("MAP.BAK");
    }
}

TEST_F(IsoeditUndo, TheWindowIsToldWhatWasUndoneAndRedone) {
    std::vector<byte> ground;
    std::string title;
    const run_result_T result = run("5++zzzzyyyy", ground, title);
    const std::vector<std::string> expected = {
        "Undo: height at 50,50: 2 \u2192 1",      "Undo: height at 50,50: 1 \u2192 0",
        "Undo: tile at 50,50: path \u2192 grass", "Nothing to undo",
        "Redo: tile at 50,50: grass \u2192 path", "Redo: height at 50,50: 0 \u2192 1",
        "Redo: height at 50,50: 1 \u2192 2",      "Nothing to redo",
    };
    EXPECT_EQ(result.messages, expected);
    EXPECT_EQ(result.errors, "") << "standard error keeps only its own lines";
}

TEST_F(IsoeditUndo, UndoAndRedoAreKeysLikeAnyOtherForTheChasers) {
    // Keys from pass 2 on, each taken in its pass: the chasers step for
    // every one of them, and the changed cell gets a frame of its own
    // before they do, as after an edit; "nothing to undo" draws none.
    const struct {
        const char* keys;
        std::vector<int> frames_in_pass;  // frames drawn in passes 2, 3, ...
    } cases[] = {
        {"+zy", {2, 2, 2}},
        {"zy", {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        script_T script = scriptOf(c.keys);
        std::vector<int> frames;
        std::vector<std::pair<int, int>> chaser;
        script.on_pass = [&](int) {
            frames.push_back(framesFlipped());
            chaser.emplace_back(person[2]->returnX(), person[2]->returnY());
        };
        runIsoedit(script);
        const std::size_t keys = c.frames_in_pass.size();
        ASSERT_GE(frames.size(), keys + 2);
        for (std::size_t k = 0; k < keys; k++) {
            // The key of pass k + 2 is taken in it; pass k + 3 sees the result.
            EXPECT_EQ(frames[k + 2] - frames[k + 1], c.frames_in_pass[k]) << "key " << k + 1;
            EXPECT_NE(chaser[k + 2], chaser[k + 1]) << "key " << k + 1;
        }
    }
}

TEST_F(IsoeditUndo, AMadeUpWorldStaysMarkedWhenEverythingIsUndone) {
    std::filesystem::remove("MAP.DAT");
    std::vector<byte> ground;
    std::string title;
    run("+z", ground, title);
    EXPECT_EQ(title, UNSAVED) << "a made-up world is in no file";
}

TEST_F(IsoeditUndo, TheStatusFollowsThePlayerTheGroundAndTheView) {
    script_T script = scriptOf("R5+//");
    std::vector<std::string> statuses;
    script.on_pass = [&](int) { statuses.emplace_back(programStatus()); };
    runIsoedit(script);
    // A pass's status is looked at before its key is taken.
    const std::vector<std::string> expected = {
        "At 50,50: grass, height 0 \u00b7 view inset 0 of 4",
        "At 50,50: grass, height 0 \u00b7 view inset 0 of 4",
        "At 51,50: grass, height 0 \u00b7 view inset 0 of 4",
        "At 51,50: path, height 0 \u00b7 view inset 0 of 4",
        "At 51,50: path, height 1 \u00b7 view inset 0 of 4",
        "At 51,50: path, height 1 \u00b7 view inset 1 of 4",
        "At 51,50: path, height 1 \u00b7 view inset 2 of 4",
    };
    EXPECT_EQ(statuses, expected);
}

TEST(IsoeditHistory, KeepsTheLastStepsOfAnyLongRun) {
    using namespace isoedit;
    clearHistory(true);
    constexpr int MADE = HISTORY_STEPS + 100;
    for (int i = 0; i < MADE; i++) recordEdit({static_cast<int16>(i % 100), 0, Emap_height, 0, 1});
    EXPECT_TRUE(historyTrimmed());
    EXPECT_FALSE(atSavedState());
    int undone = 0;
    while (const edit_T* step = undoStep()) {
        EXPECT_EQ(step->x, (MADE - 1 - undone) % 100) << "newest first";
        undone++;
    }
    EXPECT_EQ(undone, HISTORY_STEPS);
    EXPECT_FALSE(atSavedState()) << "the saved state lies before the oldest step kept";
    int redone = 0;
    while (redoStep() != nullptr) redone++;
    EXPECT_EQ(redone, HISTORY_STEPS);
    clearHistory(true);
    EXPECT_FALSE(historyTrimmed());
    EXPECT_EQ(undoStep(), nullptr);
}

}  // namespace
