// isotool import's readers under hostile input: a manifest's text, or a PNG
// as a picture (as an indexed or an index-grey record, with a "keep" list)
// and as palette.png.
//
// Input: byte 0 chooses. Even: the rest is manifest.txt. Odd: the rest is
// a PNG; bit 1 says index-grey, bits 2 and 3 pick the indices to keep. The
// palette is the shipped one, which holds some colours more than once. Every refusal
// must be a failure with a message (tool_failure_T); a picture that is
// accepted must give a sound record no wider than the screen.
#include "fuzz/fuzz_support.h"
#include "graphics/image.h"
#include "tools/isotool/manifest.h"
#include "tools/isotool/png/import.h"
#include "tools/isotool/tool.h"

#include <cstdint>
#include <string>

namespace {

// The shipped palette, which holds black 127 times and one brown twice.
const import_palette_T& fuzzPalette() {
    static const import_palette_T palette = [] {
        const std::vector<byte> data = shippedFileBytes("_TAMO.DAT");
        return importPalette(std::vector<byte>(data.begin(), data.begin() + 768));
    }();
    return palette;
}

// The fuzzer keeps its pictures small; what the size limits themselves do
// is tested elsewhere.
const png_limits_T FUZZ_LIMITS = {640, 1024, "too wide", "too tall"};

void importPicture(const std::vector<byte>& png_bytes, byte choice) {
    manifest_entry_T entry{"fuzz.png", 0, 0, (choice & 2) != 0 ? FORM_INDEX_GREY : FORM_INDEXED, {}};
    const int keep_sets[][3] = {{27, 0, 255}, {149, 4, 100}, {27, 149, 0}, {5, 6, 7}};
    for (int index : keep_sets[(choice >> 2) % 4]) entry.keep.push_back(index);
    try {
        const png_picture_T png = decodePng(png_bytes, "fuzz.png", FUZZ_LIMITS);
        try {
            paletteOfPng(png, "fuzz.png");
        } catch (const tool_failure_T&) {
        }
        const std::vector<byte> record = importedRecord(png, entry, fuzzPalette(), "fuzz.png");
        std::uint32_t columns = 0;
        if (!checkImageStreamColumns(record.data() + 2, readLe16(record.data()), &columns).empty())
            fuzzFailure("an imported picture gave an unsound record");
        if (columns > static_cast<std::uint32_t>(png.width)) fuzzFailure("a record wider than its picture");
    } catch (const tool_failure_T& failure) {
        if (failure.message.empty()) fuzzFailure("a refusal without a message");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<byte> rest(data + 1, data + size);
    if ((data[0] & 1) == 0) {
        try {
            const manifest_T manifest = parseManifest(std::string(rest.begin(), rest.end()), "manifest.txt");
            if (manifest.images.size() != 48) fuzzFailure("a manifest accepted without its 48 records");
        } catch (const tool_failure_T& failure) {
            if (failure.message.empty()) fuzzFailure("a refusal without a message");
        }
        return 0;
    }
    importPicture(rest, data[0]);
    return 0;
}
