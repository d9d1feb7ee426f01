// Hostile data files for both programs: each ends the program with its own
// message and exit status, or the program runs as usual; none crashes or
// writes anything into the data folder.
#include "graphics/encoder.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <functional>

namespace {

using bytes_T = std::vector<byte>;

// The palette's size in bytes. The record of tile image 0 starts right after it with a two-byte
// length.
constexpr std::size_t PALETTE = 768;

bytes_T graphics() { return fixtureGraphicData(); }
// Cuts the fixture's graphic file short. The count must not exceed the file's size, or resize
// would fill it up with zeros instead.
bytes_T firstBytes(std::size_t count) {
    bytes_T file = graphics();
    file.resize(count);
    return file;
}
// The palette, then tile image 0's record given as raw bytes (nothing after it).
bytes_T firstRecord(const bytes_T& record) {
    bytes_T file = firstBytes(PALETTE);
    file.insert(file.end(), record.begin(), record.end());
    return file;
}
// Every one of the 48 images three lines of 700 columns.
bytes_T wideImages() {
    bytes_T file = firstBytes(PALETTE);
    const bytes_T image = encodeImage(picture_T(3, std::vector<int>(700, 77)));
    for (int i = 0; i < 48; i++) file.insert(file.end(), image.begin(), image.end());
    return file;
}
// A whole file with nine bytes more. Both programs are expected to run, so what follows the last
// image must not count as an error.
bytes_T trailing() {
    bytes_T file = graphics();
    file.insert(file.end(), {0x05, 0x00, 0x00, 0x01, 0x09, 0xFF, 0xFF, 0xFF, 0xFF});
    return file;
}

// A map is 100 * 100 cells of 3 bytes, 30000 in all. A count of 29999 drops the last byte, and
// 30001 adds one byte of value 3.
bytes_T mapBytes(std::size_t count) {
    bytes_T file = fixtureMap().bytes;
    file.resize(count, 3);
    return file;
}
// The fixture map with one byte of every cell set to `value`, the persons kept.
bytes_T everyCell(int attribute, byte value) {
    fixture_map_T map = fixtureMap();
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++) {
            // The check for 0 matters only for attribute 2, where a cell that already holds a
            // person keeps it. For tiles and heights each of the 10000 cells is set.
            if (map.get(x, y, 2) == 0 || attribute != 2) map.set(x, y, attribute, value);
        }
    }
    return map.bytes;
}
// Heights of 255 around the main character at (50, 50), 0 elsewhere.
bytes_T highGround() {
    fixture_map_T map = fixtureMap();
    for (int y = 40; y < 60; y++) {
        for (int x = 40; x < 60; x++) map.set(x, y, 1, 255);
    }
    return map.bytes;
}

// What one program should do with a folder: `ends` is its message (the
// whole standard output) and exit status; a normal run shows its report.
struct outcome_T {
    // Compared with the whole output, so an empty string means that the program must print nothing
    // at all, which is not the same as nullptr.
    const char* output;  // nullptr: runs and reports as usual
    int status;
};
constexpr outcome_T RUNS = {nullptr, 0};

// One set of files and what each program makes of it. `files` is run once for each program, on a
// new folder each time.
struct case_T {
    const char* name;
    std::function<void(const TDataFolder&)> files;
    outcome_T isoview;
    outcome_T isoedit;
};

void bothFiles(const TDataFolder& folder, const bytes_T& tamo, const bytes_T& map) {
    folder.write("_TAMO.DAT", tamo);
    folder.write("MAP.DAT", map);
}
// Pairs a graphic file with the good fixture map, so that a failure can only come from the graphic
// file. The bytes are captured by copy because the case table keeps the function long after the
// argument is gone.
std::function<void(const TDataFolder&)> withGraphics(const bytes_T& tamo) {
    return [tamo](const TDataFolder& f) { bothFiles(f, tamo, fixtureMap().bytes); };
}
// The other way round: good graphics with the map under test, the bytes again held by copy.
std::function<void(const TDataFolder&)> withMap(const bytes_T& map) {
    return [map](const TDataFolder& f) { bothFiles(f, graphics(), map); };
}
void directory(const TDataFolder& folder, const char* name) {
    std::filesystem::create_directory(folder.path() + "/" + name);
}
// Opening a pipe for reading would wait for a writer that never comes.
// WebAssembly's and Windows' file systems have no named pipes in a folder.
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
void pipe(const TDataFolder& folder, const char* name) {
    ASSERT_EQ(mkfifo((folder.path() + "/" + name).c_str(), 0600), 0);
}
#endif

// isoedit says the same wherever the graphic file is cut off, in the palette, a length or an
// image, while isoview names the place. The exit status repeats the number in the message.
const outcome_T RT100_TAMO = {"Runtime error 100 at loadGraphicData.\n", 100};
const outcome_T RT100_MAP = {"Runtime error 100 at TMap::TMap.\n", 100};

// The programs part ways on a missing map: isoview ends silently with status 1, isoedit makes up a
// world and runs. Lengths are stored low byte first, so FE FF is 65534, and adding the two length
// bytes gives 65536, more than 16 bits hold. In the literal run case the length is 4 and the run
// byte 9 at byte 1 has only two bytes after it. In the case inside a length, 769 bytes leave one
// of the length's two.
const std::vector<case_T>& cases() {
    static const std::vector<case_T> table =
    { {"no graphic data file",
       [](const TDataFolder& f) { f.write("MAP.DAT", fixtureMap().bytes); },
       {"File not found.\n", 1},
       {"File not found : TAMO.DAT\n", 1}},
      {"graphic data file is a directory",
       [](const TDataFolder& f) {
           // A name that exists but can't be read as a file has to end just as a missing one does,
           // with the same message and status.
           directory(f, "_TAMO.DAT");
           f.write("MAP.DAT", fixtureMap().bytes);
       },
       {"File not found.\n", 1},
       {"File not found : TAMO.DAT\n", 1}},
      {"empty graphic data file",
       withGraphics({}),
       {"_TAMO.DAT: file ends inside the palette\n", 1},
       RT100_TAMO},
      {"one byte", withGraphics(firstBytes(1)), {"_TAMO.DAT: file ends inside the palette\n", 1}, RT100_TAMO},
      {"ends inside the palette",
       withGraphics(firstBytes(767)),
       {"_TAMO.DAT: file ends inside the palette\n", 1},
       RT100_TAMO},
      {"ends inside a length",
       withGraphics(firstBytes(PALETTE + 1)),
       {"_TAMO.DAT: file ends inside the length of tile image 0\n", 1},
       RT100_TAMO},
      {"ends inside a stream",
       withGraphics(firstBytes(PALETTE + 40)),
       {"_TAMO.DAT: file ends inside tile image 0\n", 1},
       RT100_TAMO},
      {"N = 65534",
       withGraphics(firstRecord({0xFE, 0xFF})),
       {"_TAMO.DAT: tile image 0 is not a valid image: its length 65534 leaves no room for the length "
        "itself\n",
        1},
       {"_TAMO.DAT: tile image 0 is not a valid image: its length 65534 leaves no room for the length "
        "itself\n",
        1}},
      {"N = 65535",
       withGraphics(firstRecord({0xFF, 0xFF})),
       {"_TAMO.DAT: tile image 0 is not a valid image: its length 65535 leaves no room for the length "
        "itself\n",
        1},
       {"_TAMO.DAT: tile image 0 is not a valid image: its length 65535 leaves no room for the length "
        "itself\n",
        1}},
      {"stream without end mark",
       withGraphics(firstRecord({0x04, 0x00, 0x00, 0x01, 0x09, 0xFF})),
       {"_TAMO.DAT: tile image 0 is not a valid image: the stream ends without its end mark at byte 4\n", 1},
       {"_TAMO.DAT: tile image 0 is not a valid image: the stream ends without its end mark at byte 4\n", 1}},
      {"literal run past the stream's end",
       withGraphics(firstRecord({0x04, 0x00, 0x00, 0x09, 0x01, 0x02})),
       {"_TAMO.DAT: tile image 0 is not a valid image: literal run at byte 1 runs past the stream's end\n",
        1},
       {"_TAMO.DAT: tile image 0 is not a valid image: literal run at byte 1 runs past the stream's end\n",
        1}},
      {"images 700 columns wide", withGraphics(wideImages()), RUNS, RUNS},
      {"bytes after the 48th image", withGraphics(trailing()), RUNS, RUNS},
      {"no map file", [](const TDataFolder& f) { f.write("_TAMO.DAT", graphics()); }, {"", 1}, RUNS},
      {"map file is a directory",
       [](const TDataFolder& f) {
           f.write("_TAMO.DAT", graphics());
           // Counts as no map, so the outcomes are those of the case without a map file.
           directory(f, "MAP.DAT");
       },
       {"", 1},
       RUNS},
#if !defined(__EMSCRIPTEN__) && \
    !defined(_WIN32)  // no named pipes there (WebAssembly's mkfifo makes a plain file)
      {"map file is a pipe",
       [](const TDataFolder& f) {
           f.write("_TAMO.DAT", graphics());
           pipe(f, "MAP.DAT");
       },
       {"", 1},
       RUNS},
#endif
      {"empty map file", withMap({}), {"MAP.DAT: file is 0 bytes, a map needs 30000.\n", 1}, RT100_MAP},
      {"map of 29999 bytes",
       withMap(mapBytes(29999)),
       {"MAP.DAT: file is 29999 bytes, a map needs 30000.\n", 1},
       RT100_MAP},
      {"map of 30001 bytes", withMap(mapBytes(30001)), RUNS, RUNS},
      {"tile bytes 6", withMap(everyCell(0, 6)), RUNS, RUNS},
      {"tile bytes 255", withMap(everyCell(0, 255)), RUNS, RUNS},
      {"person bytes 4", withMap(everyCell(2, 4)), RUNS, RUNS},
      {"person bytes 255", withMap(everyCell(2, 255)), RUNS, RUNS},
      {"heights 255", withMap(highGround()), RUNS, RUNS},
    };
    return table;
}

// A walk with every command of both programs, the map's edge not far.
script_T busyScript() {
    script_T script;
    int pass = 2;
    // One key a pass: these 15 commands take passes 2 to 16, the 24 arrows after them 17 to 40,
    // and Escape ends the run at 41.
    for (const char key : std::string("+/-*16+++++////")) script.keys.push_back(keyChar(pass++, key));
    // Up, left, right, down comes back to where it began if no step is blocked, so the six rounds
    // stay near the start.
    for (int i = 0; i < 6; i++) {
        script.keys.push_back(keyArrowUp(pass++));
        script.keys.push_back(keyArrowLeft(pass++));
        script.keys.push_back(keyArrowRight(pass++));
        script.keys.push_back(keyArrowDown(pass++));
    }
    script.keys.push_back(keyEscape(pass));
    return script;
}

// An expected message is compared in full. A normal run prints a rate that changes from run to
// run, so only the start of its output and the presence of the report line are checked.
void expectOutcome(const run_result_T& result, const outcome_T& expected) {
    EXPECT_FALSE(result.hung);
    EXPECT_EQ(result.exit_status, expected.status);
    if (expected.output != nullptr) {
        EXPECT_EQ(result.output, expected.output);
    } else {
        // rfind with position 0 looks at the very start only, so the result is 0 exactly when the
        // output begins with BANK_LINES.
        EXPECT_EQ(result.output.rfind(BANK_LINES, 0), 0U) << result.output;
        EXPECT_NE(result.output.find("o Average Flipping : "), std::string::npos) << result.output;
    }
}

class BadInput : public testing::Test {
protected:
    void TearDown() override { resetEngine(); }
};

TEST_F(BadInput, EachProgramEndsWithItsMessageOrRunsAndWritesNothing) {
    for (const case_T& c : cases()) {
        for (const bool editor : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (editor ? " (isoedit)" : " (isoview)"));
            // A new folder for each program, so that nothing one run leaves behind can change what
            // the next one reads.
            TDataFolder folder;
            c.files(folder);
            const auto before = folder.snapshot();
            const run_result_T result = editor ? runIsoedit(busyScript()) : runIsoview(busyScript());
            expectOutcome(result, editor ? c.isoedit : c.isoview);
            // Holds for failed and normal runs alike. With no map file it also means that the
            // world isoedit made up was not written out, as the script edits but has no save key.
            EXPECT_EQ(folder.snapshot(), before);
        }
    }
}

}  // namespace
