#include "fuzz/fuzz_support.h"

#include "tests/support/fixture_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The folder lives as long as the process; libFuzzer is handed absolute
// paths, so changing the current directory does not disturb it.
const TDataFolder& folder() {
    static const std::unique_ptr<TDataFolder> data = std::make_unique<TDataFolder>();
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
    };
    constexpr unsigned KNOWN_COUNT = sizeof KNOWN / sizeof KNOWN[0];
    if (value < KNOWN_COUNT * 8) return KNOWN[value % KNOWN_COUNT];
    return {raw, static_cast<byte>(value * 37U)};
}

void fuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
