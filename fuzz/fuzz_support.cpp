#include "fuzz/fuzz_support.h"

#include "pc/pc.h"
#include "tests/support/fixture_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// F2 in a fuzzed isoedit saves here: the map it is given must name every
// person exactly once. Nothing is written, so each input finds the folder
// as the target left it.
save_outcome_T checkSavedMap(const char*, const char*, const byte* bytes, std::size_t length) {
    int marks[4] = {};
    for (std::size_t i = 2; i < length; i += 3) {
        if (bytes[i] >= 1 && bytes[i] <= 3) marks[bytes[i]]++;
    }
    if (marks[1] != 1 || marks[2] != 1 || marks[3] != 1)
        fuzzFailure("a saved map does not name each person once");
    return save_outcome_T{true, ""};
}

// The folder lives as long as the process; libFuzzer is handed absolute
// paths, so changing the current directory does not disturb it.
const TDataFolder& folder() {
    static const std::unique_ptr<TDataFolder> data = [] {
        setFileSaver(checkSavedMap);
        return std::make_unique<TDataFolder>();
    }();
    return *data;
}

std::vector<byte> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<byte>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void writeDataFile(const std::string& name, const byte* data, std::size_t size) {
    folder().write(name, std::vector<byte>(data, data + size));
}

std::vector<byte> shippedFileBytes(const std::string& name) {
    std::vector<byte> bytes = readWhole(std::string(ISO_DATA_DIR) + "/" + name);
    if (bytes.empty()) bytes = name == "MAP.DAT" ? fixtureMap().bytes : fixtureGraphicData();
    return bytes;
}

void writeShippedFile(const std::string& name) { folder().write(name, shippedFileBytes(name)); }

fuzz_key_T keyFromByte(byte value, byte raw) {
    static const fuzz_key_T KNOWN[] = {
        {0, 0x48},   {0, 0x50},   {0, 0x4B},   {0, 0x4D},  // arrows
        {0, 0x48},   {0, 0x50},   {0, 0x4B},   {0, 0x4D},  // twice as often
        {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05},  {'5', 0x06}, {'6', 0x07},
        {'+', 0x0D}, {'-', 0x0C}, {'/', 0x35}, {'*', 0x09},  {'+', 0x4E}, {'-', 0x4A},
        {'/', 0x35}, {'*', 0x37},                                                     // the keypad's
        {'0', 0x0B}, {'7', 0x08}, {' ', 0x39}, {'\t', 0x0F}, {'a', 0x1E}, {0, 0x3B},  // F1
        {0, 0x3C},                                                                    // F2: save
    };
    constexpr unsigned KNOWN_COUNT = sizeof KNOWN / sizeof KNOWN[0];
    if (value < KNOWN_COUNT * 8) return KNOWN[value % KNOWN_COUNT];
    return {raw, static_cast<byte>(value * 37U)};
}

void fuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
