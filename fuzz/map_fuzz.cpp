// A map file as both programs read it, then the view at every inset the
// program knows, then the persons acting on keys taken from the input.
//
// Input: byte 0 holds the number of keys (its low six bits, taken modulo
// 33) and whether the map is written as it stands (bit 7); then two bytes
// per key; the rest is the map. Unless bit 7 is set, a map shorter than
// 30000 bytes is padded with zeros (cells of tile 0, height 0, nobody), so
// that every input reaches the view from the first run on; with bit 7 a
// short map reaches the loader's refusal. The loader reads the first 30000
// bytes of a longer map and ignores the rest.
#include "fuzz/fuzz_support.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "pc/pc.h"
#include "render/scroll.h"
#include "tests/support/engine_reset.h"
#include "world/map.h"
#include "world/person.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t MAP_BYTES = 30000;
constexpr std::size_t MOST_KEYS = 32;
constexpr std::uint8_t MAP_AS_IT_STANDS = 0x80;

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
    if (size == 0) return 0;
    std::size_t count = 2 * ((data[0] & 0x3F) % (MOST_KEYS + 1));
    if (count > size - 1) count = size - 1;
    const std::uint8_t* keys = data + 1;
    std::vector<byte> cells(keys + count, data + size);
    if ((data[0] & MAP_AS_IT_STANDS) == 0 && cells.size() < MAP_BYTES) cells.resize(MAP_BYTES, 0);
    writeDataFile("MAP.DAT", cells.data(), cells.size());
    runAs(isoview::PROGRAM, isoview::initializeProgram, keys, count);
    runAs(isoedit::PROGRAM, isoedit::initializeProgram, keys, count);
    resetEngine();
    return 0;
}
