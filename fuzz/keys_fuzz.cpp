// Whole programs over the headless host, fed a fuzzed keystroke stream:
// the keyboard reader, the walking and, in isoedit, every command.
//
// Input: byte 0 picks the program (low bit: 0 isoview, 1 isoedit) and
// whether MAP.DAT is there (bit 1 set: missing, so isoedit makes up a
// world and isoview ends at start-up); then
// pairs (a, b): bit 7 of a set starts a new pass for the key, clear types
// it ahead in the same pass; the key is keyFromByte(a & 0x7F ..., b).
// After the stream come three passes of Escape: keys left pending from
// odd pairs can swallow one Escape, never two.
#include "fuzz/fuzz_support.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "render/scroll.h"
#include "tests/support/engine_reset.h"
#include "world/map.h"
#include "world/person.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int KEYS_PER_PASS = 14;  // the BIOS type-ahead holds 15

script_T scriptFrom(const std::uint8_t* data, std::size_t size) {
    script_T script;
    int pass = 2;
    int in_pass = 0;
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        if ((data[i] & 0x80) != 0 || in_pass == KEYS_PER_PASS) {
            pass++;
            in_pass = 0;
        }
        const fuzz_key_T key = keyFromByte(static_cast<byte>(data[i] << 1 | data[i + 1] >> 7), data[i + 1]);
        script.keys.push_back({pass, key.character, key.scan_code});
        in_pass++;
        // A keystroke without character or scan code makes getKey wait for
        // one more; the user would type it, so the script does too.
        if (key.character == 0 && key.scan_code == 0) {
            script.keys.push_back(keyChar(pass, 'x'));
            in_pass++;
        }
    }
    for (int k = 1; k <= 3; k++) script.keys.push_back(keyEscape(pass + k));
    script.max_passes = pass + 8;
    script.on_pass = [](int) {
        if (map == nullptr) return;
        for (int k = 1; k <= MAX_PERSON; k++) {
            if (!insideMap(person[k]->returnX(), person[k]->returnY())) fuzzFailure("a person left the map");
        }
        if (VIEW_INSET > 4) fuzzFailure("VIEW_INSET beyond 4");
    };
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    writeShippedFile("_TAMO.DAT");
    writeShippedFile("MAP.DAT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const script_T script = scriptFrom(data, size);
    const bool editor = (data[0] & 1) != 0;
    const bool no_map = (data[0] & 2) != 0;
    if (no_map) std::rename("MAP.DAT", "MAP.OFF");
    const run_result_T result = editor ? runEngine(script, [] { isoedit::programMain(); })
                                       : runEngine(script, [] { isoview::programMain(); });
    if (no_map) std::rename("MAP.OFF", "MAP.DAT");
    if (result.hung) fuzzFailure("the program did not end on Escape");
    const int expected_status = no_map && !editor ? 1 : 0;
    if (result.exit_status != expected_status) fuzzFailure("the program did not end as it should");
    resetEngine();
    return 0;
}
