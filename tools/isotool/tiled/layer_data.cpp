/*
 * Turns a layer's text into tile ids, one per cell. unpackLayerData picks the route: CSV goes
 * field by field through gidOfText, while base64 becomes bytes, is inflated if packed, and is then
 * joined four bytes to an id. Both unpackers write into a buffer one byte longer than a full
 * layer, which tells a stream that is too long from one that fits exactly. Checks are made just
 * before the step that relies on them, and the code counts on failData not returning.
 */
#include "tools/isotool/tiled/layer_data.h"

#include "tools/isotool/tool.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <array>
#include <cctype>
#include <memory>

namespace {

constexpr std::size_t GID_BYTES = 4;
// A zstd frame may ask for a window this large at most (1 MiB): a layer of
// 40000 bytes needs far less, and a frame that asks for more is refused
// before its window is allocated.
constexpr int ZSTD_LARGEST_WINDOW_LOG = 20;

// A comma after the last id is accepted, because only white space or nothing follows it. An empty
// field between two commas reaches gidOfText as empty text and is refused.
std::vector<std::uint32_t> csvGids(const std::string& text, std::size_t cells, const std::string& layer) {
    std::vector<std::uint32_t> gids;
    gids.reserve(cells);
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) at++;
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && text[end] != ',') end++;
        std::size_t last = end;
        while (last > at && std::isspace(static_cast<unsigned char>(text[last - 1]))) last--;
        // Tested before the field is parsed, so a text with millions of fields stops at the first
        // one too many and the list stays within its reserve.
        if (gids.size() == cells) {
            failData(layer + " holds more than the " + std::to_string(cells) + " tiles of a 100 x 100 layer");
        }
        gids.push_back(
            gidOfText(text.substr(at, last - at), layer + "'s tile " + std::to_string(gids.size() + 1)));
        at = end < text.size() ? end + 1 : end;
    }
    if (gids.size() != cells) {
        failData(layer + " holds " + std::to_string(gids.size()) + " tiles; a 100 x 100 layer holds " +
                 std::to_string(cells));
    }
    return gids;
}

// Gives -1 for a character outside the alphabet; white space and '=' never get here, since
// base64Bytes takes them out first.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Each character adds six bits at the low end of `bits`, and `count` says how many are not yet
// written out. "AQ==" gives 0 and 16: after twelve bits the top eight make the byte 1, and the
// four left over are dropped. Older bits shift out of the top harmlessly, as at most twelve are
// ever needed.
std::vector<unsigned char> base64Bytes(const std::string& text, const std::string& layer) {
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int value = base64Value(c);
        // Once a '=' has been seen, only more '=' and white space may follow.
        if (value < 0 || padded) failData(layer + "'s base64 data holds '" + std::string(1, c) + "'");
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

[[noreturn]] void failTooLong(const std::string& layer, std::size_t cells) {
    failData(layer + "'s data unpacks to more than the " + std::to_string(cells * GID_BYTES) +
             " bytes of a 100 x 100 layer");
}

// zlib or gzip, into at most `limit` bytes and one more to tell a longer stream.
std::vector<unsigned char> inflated(const std::vector<unsigned char>& packed, bool gzip, std::size_t limit,
                                    const std::string& layer, std::size_t cells) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) failData("zlib cannot start");
    std::vector<unsigned char> out(limit + 1);
    stream.next_in = const_cast<unsigned char*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // One call is enough, because the whole input and all the room allowed are handed over at
    // once. A longer stream fills the buffer and stops there.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = out.size() - stream.avail_out;
    const std::string why = stream.msg != nullptr ? stream.msg : "it ends too soon";
    // Ended before any of the checks below, since a failure leaves the function and would leak
    // zlib's state.
    inflateEnd(&stream);
    // Comes before the test of the result: a stream cut off by the full buffer has not reached its
    // end either, and would be called unsound instead of too long.
    if (produced > limit) failTooLong(layer, cells);
    if (result != Z_STREAM_END) {
        failData(layer + "'s data is no sound " + std::string(gzip ? "gzip" : "zlib") + " stream: " + why);
    }
    out.resize(produced);
    return out;
}

std::vector<unsigned char> unpackedZstd(const std::vector<unsigned char>& packed, std::size_t limit,
                                        const std::string& layer, std::size_t cells) {
    // The pointer frees the context on the failing paths too.
    const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!context) failData("zstd cannot start");
    ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax, ZSTD_LARGEST_WINDOW_LOG);
    std::vector<unsigned char> out(limit + 1);
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    ZSTD_outBuffer into{out.data(), out.size(), 0};
    // Starts non-zero so that empty input, which skips the loop, is reported as ending too soon.
    std::size_t left = 1;
    while (in.pos < in.size && into.pos < into.size) {
        left = ZSTD_decompressStream(context.get(), &into, &in);
        if (ZSTD_getErrorCode(left) == ZSTD_error_frameParameter_windowTooLarge) {
            failData(layer + "'s data asks for a zstd window of more than 1 MiB; a layer of " +
                     std::to_string(limit) + " bytes needs far less (pack it with Tiled's own zstd)");
        }
        if (ZSTD_isError(left)) {
            failData(layer + "'s data is no sound zstd stream: " + ZSTD_getErrorName(left));
        }
        // Zero means that the frame is complete and all its output has been written; any other
        // value here asks for more input or more room.
        if (left == 0) break;
    }
    if (into.pos > limit) failTooLong(layer, cells);
    if (left != 0) failData(layer + "'s data is no sound zstd stream: it ends too soon");
    out.resize(into.pos);
    return out;
}

}  // namespace

// Ten digits are as many as 4294967295 has, so the sum stays far below the limit of 64 bits and
// the range test sees the true value. Signs, spaces and an eleventh digit, even a leading zero,
// are refused.
std::uint32_t gidOfText(const std::string& text, const std::string& what) {
    if (text.empty() || text.size() > 10)
        failData(what + " is \"" + text.substr(0, 20) + "\", not a tile id");
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') failData(what + " is \"" + text.substr(0, 20) + "\", not a tile id");
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > UINT32_MAX) failData(what + " is " + text + ", beyond any tile id");
    return static_cast<std::uint32_t>(value);
}

std::vector<std::uint32_t> unpackLayerData(const std::string& text, const std::string& encoding,
                                           const std::string& compression, std::size_t cells,
                                           const std::string& layer) {
    if (encoding == "csv") {
        if (!compression.empty())
            failData(layer + ": CSV data cannot be compressed (\"" + compression + "\")");
        return csvGids(text, cells, layer);
    }
    if (encoding != "base64") {
        failData(layer + "'s data is in the encoding \"" + encoding +
                 "\"; isotool reads CSV and base64 (Tiled's Map Properties, Tile Layer Format)");
    }
    const std::size_t limit = cells * GID_BYTES;
    std::vector<unsigned char> bytes = base64Bytes(text, layer);
    if (compression == "zlib" || compression == "gzip") {
        bytes = inflated(bytes, compression == "gzip", limit, layer, cells);
    } else if (compression == "zstd") {
        bytes = unpackedZstd(bytes, limit, layer, cells);
    } else if (!compression.empty()) {
        failData(layer + "'s data is compressed with \"" + compression +
                 "\"; isotool reads zlib, gzip, zstd and uncompressed data");
    }
    // The loop below reads four bytes for each cell unchecked, so the length must match exactly
    // first. Uncompressed data has had no size check until here.
    if (bytes.size() != limit) {
        failData(layer + "'s data holds " + std::to_string(bytes.size()) +
                 " bytes; a 100 x 100 layer holds " + std::to_string(limit) + " (4 per tile)");
    }
    std::vector<std::uint32_t> gids(cells);
    for (std::size_t i = 0; i < cells; i++) {
        const unsigned char* p = &bytes[i * GID_BYTES];
        // Joined by shifts, so the host's byte order does not matter: 05 00 00 80 gives
        // 0x80000005. The casts come first because a byte of 0x80 or more shifted by 24 would
        // overflow an int. Flip bits stay in the id.
        gids[i] = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                  static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    return gids;
}
