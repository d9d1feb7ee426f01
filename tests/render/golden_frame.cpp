/*
 * Copies the off-screen image into one list of palette indices and holds it against the golden
 * stored under the frame's name; a mismatch becomes a test failure. The picture build decodes the
 * golden, checks it against its own stored hash and compares pixels, while the other build
 * compares hashes alone. Both depend on the same pixel order, hash and keyword, so changing one of
 * these invalidates the goldens already written. The frame must be drawn before expectGoldenFrame
 * is called.
 */
#include "tests/render/golden_frame.h"

#include "platform/video.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#ifdef ISO_GOLDEN_PICTURES
#include "tools/isotool/files.h"
#include "tools/isotool/png/io.h"
#include "tools/isotool/tool.h"
#endif

namespace {

constexpr const char* HASH_KEYWORD = "frame-hash";
constexpr std::size_t FRAME_PIXELS = static_cast<std::size_t>(MAX_X_LINE) * VIRTUAL_LINES;

std::vector<byte> frameIndices() {
    std::vector<byte> indices;
    indices.reserve(FRAME_PIXELS);
    // Appending the blocks in array order gives the rows from top to bottom. Every block must be
    // allocated, and together they must make FRAME_PIXELS, 640 x 448 = 286720 bytes, because the
    // loops below index that far.
    for (const byte* block : virtual_buffer) indices.insert(indices.end(), block, block + BUFFER_LENGTH);
    return indices;
}

std::string hashText(const std::vector<byte>& indices) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
    // The XOR comes before the multiplication, and the product wraps at 64 bits; swapping the two
    // steps would give other hashes than the goldens hold.
    for (const byte b : indices) hash = (hash ^ b) * 0x100000001b3ULL;
    char text[20];
    // Padding with zeros keeps the text at 16 digits, so hashes can be compared as strings.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// One file per frame, so frames can be rewritten by tests running in parallel.
std::string goldenPath(const std::string& name, const char* suffix) {
    return std::string(ISO_RENDER_GOLDEN_DIR) + "/" + name + suffix;
}

bool updating() {
    const char* update = std::getenv("ISO_UPDATE_GOLDEN");
    // Only the exact value 1 counts; unset, empty or "true" leaves the goldens alone.
    return update != nullptr && std::string(update) == "1";
}

std::vector<byte> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which pngText turns into an empty hash.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian32(const byte* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The text of the PNG's tEXt chunk `keyword`, found by walking the chunks
// (no decompression needed); empty when the file has none.
std::string pngText(const std::vector<byte>& png, const std::string& keyword) {
    std::size_t at = 8;  // the signature
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes
    // besides its data. This test also keeps the subtraction below from wrapping under zero.
    while (at + 12 <= png.size()) {
        const std::size_t length = bigEndian32(&png[at]);
        // A length running past the end stops the walk: in a 100-byte file with a chunk at 33, at
        // most 100 - 33 - 12 = 55 data bytes fit.
        if (length > png.size() - at - 12) break;
        const char* type = reinterpret_cast<const char*>(&png[at + 4]);
        const char* data = type + 4;
        // The comparison takes in the zero byte that ends the keyword, so a longer keyword with
        // the same beginning does not match.
        if (std::memcmp(type, "tEXt", 4) == 0 && length > keyword.size() &&
            std::memcmp(data, keyword.c_str(), keyword.size() + 1) == 0) {
            return std::string(data + keyword.size() + 1, data + length);
        }
        at += length + 12;
    }
    return "";
}

#ifdef ISO_GOLDEN_PICTURES

// Colours to look at a frame by: index 0 black, each group of eight
// indices (a fixture tile's faces, say) one hue, brighter to darker.
std::vector<rgb_T> viewingPalette() {
    std::vector<rgb_T> palette(256);
    for (int i = 1; i < 256; i++) {
        // Steps of 47 degrees set neighbouring groups well apart, and as 47 shares no factor with
        // 360, no two of the 32 groups get the same hue. Indices 8 to 15 get 47 / 60 = 0.78, in
        // the first sixth of the colour wheel.
        const double hue = ((i >> 3) * 47 % 360) / 60.0;
        const double value = 1.0 - (i & 7) * 0.09;
        const double low = value * 0.3;
        const double rise = low + (value - low) * (hue - static_cast<int>(hue));
        const double fall = value - (value - low) * (hue - static_cast<int>(hue));
        const double rgb[6][3] = {{value, rise, low}, {fall, value, low}, {low, value, rise},
                                  {low, fall, value}, {rise, low, value}, {value, low, fall}};
        // The whole part of the hue picks the sixth of the wheel. Index 8 takes row 0 with value
        // 1.0 and rise 0.3 + 0.7 * 0.783 = 0.848, so red is 255 and green 216.
        const double* c = rgb[static_cast<int>(hue) % 6];
        palette[i] = {static_cast<byte>(c[0] * 255 + 0.5), static_cast<byte>(c[1] * 255 + 0.5),
                      static_cast<byte>(c[2] * 255 + 0.5)};
    }
    return palette;
}

std::vector<byte> framePng(const std::vector<byte>& indices) {
    return indexedPng(MAX_X_LINE, VIRTUAL_LINES, indices, viewingPalette(), {},
                      {{HASH_KEYWORD, hashText(indices)}});
}

// The golden darkened, every pixel that differs bright magenta.
std::vector<byte> differencePng(const std::vector<byte>& golden, const std::vector<byte>& indices) {
    const std::vector<rgb_T> palette = viewingPalette();
    std::vector<byte> rgb;
    rgb.reserve(FRAME_PIXELS * 3);
    for (std::size_t i = 0; i < FRAME_PIXELS; i++) {
        if (golden[i] != indices[i]) {
            rgb.insert(rgb.end(), {255, 0, 255});
        } else {
            const rgb_T c = palette[golden[i]];
            rgb.insert(rgb.end(), {static_cast<byte>(c.red / 4), static_cast<byte>(c.green / 4),
                                   static_cast<byte>(c.blue / 4)});
        }
    }
    return rgbPng(MAX_X_LINE, VIRTUAL_LINES, rgb);
}

// The golden's pixels, or a failure that says why there are none.
bool readGolden(const std::string& name, std::vector<byte>& pixels, std::string& why) {
    const std::string path = goldenPath(name, ".png");
    try {
        const png_picture_T picture = readPng(
            path, {MAX_X_LINE, VIRTUAL_LINES, "a golden frame is one frame", "a golden frame is one frame"});
        // Only an indexed picture has samples that are palette indices, and the callers go through
        // FRAME_PIXELS of them without checking the size again.
        if (picture.form != Epng_indexed || picture.width != MAX_X_LINE || picture.height != VIRTUAL_LINES) {
            why = path + " is not an indexed 640 x 448 picture";
            return false;
        }
        pixels = picture.samples;
    } catch (const tool_failure_T& failure) {
        why = failure.message;
        return false;
    }
    const std::string hash = pngText(fileBytes(path), HASH_KEYWORD);
    // Pixels and text can part when another program saves the picture. Without this check the two
    // builds could judge a frame by different goldens.
    if (hash != hashText(pixels)) {
        why = path + "'s frame-hash " + (hash.empty() ? "is missing" : hash) + ", its pixels hash to " +
              hashText(pixels);
        return false;
    }
    return true;
}

std::string describeDifference(const std::vector<byte>& golden, const std::vector<byte>& indices) {
    std::size_t count = 0;
    std::size_t first = 0;
    // Going backwards leaves the lowest differing index in first. At least one pixel must differ,
    // or the text would name pixel 0.
    for (std::size_t i = FRAME_PIXELS; i-- > 0;) {
        if (golden[i] != indices[i]) {
            count++;
            first = i;
        }
    }
    char text[120];
    // Index 1300 is reported as (20, 2): 1300 % 640 and 1300 / 640.
    std::snprintf(text, sizeof text, "%zu pixels differ, the first at (%zu, %zu): golden %d, now %d", count,
                  first % MAX_X_LINE, first / MAX_X_LINE, golden[first], indices[first]);
    return text;
}

#else

std::string dumpFrame(const std::string& name, const std::vector<byte>& indices) {
    const std::string path = name + ".actual.pgm";
    std::ofstream out(path, std::ios::binary);
    // A binary PGM with maximum 255 takes one byte a pixel, so the indices follow the header
    // unchanged.
    out << "P5\n" << MAX_X_LINE << ' ' << VIRTUAL_LINES << "\n255\n";
    out.write(reinterpret_cast<const char*>(indices.data()), static_cast<std::streamsize>(indices.size()));
    return path;
}

#endif

}  // namespace

void expectGoldenFrame(const std::string& name) {
    const std::vector<byte> indices = frameIndices();
    const std::string golden_path = goldenPath(name, ".png");
#ifdef ISO_GOLDEN_PICTURES
    const std::string actual_path = goldenPath(name, ".actual.png");
    const std::string diff_path = goldenPath(name, ".diff.png");
    // An updating run compares nothing: it accepts the frame as drawn and clears away the pictures
    // of earlier failures.
    if (updating()) {
        writeFileAtomically(golden_path, framePng(indices));
        std::remove(actual_path.c_str());
        std::remove(diff_path.c_str());
        return;
    }
    std::vector<byte> golden;
    std::string why;
    const bool have_golden = readGolden(name, golden, why);
    if (have_golden && golden == indices) {
        std::remove(actual_path.c_str());  // what a failed run left
        std::remove(diff_path.c_str());
        return;
    }
    // Written even when the golden is missing or unreadable, so there is a picture to look at; the
    // difference needs both sides.
    writeFileAtomically(actual_path, framePng(indices));
    if (have_golden) {
        writeFileAtomically(diff_path, differencePng(golden, indices));
        why = describeDifference(golden, indices) + "; see " + diff_path;
    }
    ADD_FAILURE() << "frame " << name << " is not " << golden_path << ": " << why << "; the frame is "
                  << actual_path << " (ISO_UPDATE_GOLDEN=1 rewrites the golden)";
#else
    const std::string golden_hash = pngText(fileBytes(golden_path), HASH_KEYWORD);
    const std::string hash = hashText(indices);
    if (updating()) {
        // Fails on purpose, so that an update asked for here does not pass as done.
        ADD_FAILURE() << "this build has no PNG writer: rewrite the goldens from the native build";
        return;
    }
    // A missing golden or text gives an empty string, which never equals a 16-digit hash, so it
    // fails too.
    if (golden_hash == hash) return;
    ADD_FAILURE() << "frame " << name << " hashes to " << hash << ", " << golden_path << " holds "
                  << (golden_hash.empty() ? "none" : golden_hash) << "; frame dumped to "
                  << dumpFrame(name, indices)
                  << " (the native build's run of this test draws it as a picture)";
#endif
}
