// A map file as both programs read it, then the view at every inset the
// program knows, then the persons acting on keys taken from the input.
//
// Input: the map file itself (the loader reads its first 30000 bytes and
// ignores the rest); up to 32 pairs after the first 30000 bytes are keys.
#include "fuzz/fuzz_support.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "pc/pc.h"
#include "render/scroll.h"
#include "tests/support/engine_reset.h"
#include "world/map.h"
#include "world/person.h"

#include <cstdint>

namespace {

constexpr std::size_t MAP_BYTES = 30000;
constexpr std::size_t MOST_KEYS = 32;

void checkWorld() {
    for (int k = 1; k <= MAX_PERSON; k++) {
        if (!insideMap(person[k]->returnX(), person[k]->returnY())) fuzzFailure("a person left the map");
    }
    if (VIEW_INSET > 4) fuzzFailure("VIEW_INSET beyond 4");
}

void act(const std::uint8_t* keys, std::size_t count) {
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const fuzz_key_T key = keyFromByte(keys[i], keys[i + 1]);
        // A keystroke without character or scan code makes getKey wait for
        // one more; give it one so the run goes on.
        pushKeystroke(key.character, key.scan_code);
        if (key.character == 0 && key.scan_code == 0) pushKeystroke('x', 0x2D);
        for (int k = 1; k <= MAX_PERSON; k++) person[k]->doAction();
        checkWorld();
    }
    // One frame of where the walk ended; isoedit's edits drew their own.
    drawScroll();
}

void runAs(const program_T& rules, void (*initialize)(), const std::uint8_t* keys, std::size_t count) {
    enginePowerOn({});
    program = &rules;
    const run_result_T result = scriptRun([&] {
        initialize();
        for (word inset = 0; inset <= 4; inset++) {
            VIEW_INSET = inset;
            drawScroll();
        }
        VIEW_INSET = 0;
        checkWorld();
        act(keys, count);
    });
    if (result.hung) fuzzFailure("hung");
    if (result.exit_status != -1 && result.output.empty() && rules.runtime_errors)
        fuzzFailure("isoedit ended without saying why");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool graphics_written = (writeShippedFile("_TAMO.DAT"), true);
    (void)graphics_written;
    writeDataFile("MAP.DAT", data, size);
    const std::uint8_t* keys = data + (size > MAP_BYTES ? MAP_BYTES : size);
    std::size_t count = size > MAP_BYTES ? size - MAP_BYTES : 0;
    if (count > 2 * MOST_KEYS) count = 2 * MOST_KEYS;
    runAs(isoview::PROGRAM, isoview::initializeProgram, keys, count);
    runAs(isoedit::PROGRAM, isoedit::initializeProgram, keys, count);
    resetEngine();
    return 0;
}
