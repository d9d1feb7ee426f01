// The world link's form (world_link.h): base64url over zlib over the
// payload, and every way a link can be wrong, refused in words.
#include "tools/isotool/world_link.h"

#include "tools/isotool/graphic_file.h"
#include "tools/isotool/tool.h"
#include "world/map.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace {

// A character's position is its 6-bit value. sextet is the inverse of this table, so the two must
// change together.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The bound on unpacking: header, map and the largest graphic data. A larger payload cannot be a
// valid world.
constexpr std::size_t LARGEST_PAYLOAD = LINK_HEADER + MAP_FILE_SIZE + LARGEST_GRAPHIC_DATA_FILE;
// The smallest graphic data a link carries: the palette and at least one byte.
constexpr std::size_t SMALLEST_LINKED_PICTURES = PALETTE_BYTES + 1;

// Returns 0 to 63, or -1 for a character outside the alphabet; 'b' gives 27. The '+' and '/' of
// ordinary base64 are outside it.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

std::vector<byte> deflated(const std::vector<byte>& payload) {
    // compressBound is the worst case for this input, so the buffer suffices. compress2 then
    // overwrites length with the size really used, and the resize below trims to it.
    uLongf length = compressBound(static_cast<uLong>(payload.size()));
    std::vector<byte> packed(length);
    // The level CompressionStream uses, so a browser built on zlib writes the same link.
    if (compress2(packed.data(), &length, payload.data(), static_cast<uLong>(payload.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        failData("the world could not be compressed");
    packed.resize(length);
    return packed;
}

// Unpacks a zlib stream, reading no further than LARGEST_PAYLOAD + 1 bytes
// of output, so memory stays bounded whatever the stream claims.
std::vector<byte> inflated(const std::vector<byte>& packed) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) failData("the link could not be unpacked (no memory)");
    std::vector<byte> payload;
    std::array<byte, 1 << 16> chunk;
    // zlib declares the input pointer non-const but does not write through it.
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    std::string fault;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        payload.insert(payload.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        if (payload.size() > LARGEST_PAYLOAD) {
            fault = "unpacks to more than the largest world";
            break;
        }
        // Each round offers a whole empty chunk for output, so a lack of progress can only mean
        // the input has run out. Empty input ends here too.
        if (status == Z_BUF_ERROR) fault = "is cut short";  // the stream wants more than the link holds
        else if (status == Z_DATA_ERROR || status == Z_NEED_DICT) fault = "is damaged";
        else if (status == Z_MEM_ERROR) fault = "could not be unpacked (no memory)";
    }
    const bool trailing = status == Z_STREAM_END && stream.avail_in != 0;
    // Must come before the failData calls below: they throw, and the stream's memory would then
    // never be released.
    inflateEnd(&stream);
    if (!fault.empty()) failData("the world link " + fault);
    if (trailing) failData("the world link is damaged: other bytes follow its world");
    return payload;
}

// The data of a link, from whatever the user pasted.
std::string linkData(const std::string& text) {
    // Blanks are dropped before the search, so a "world=" broken across two lines is still found.
    std::string plain;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') plain += c;
    }
    const std::size_t key = plain.find("world=");
    // Takes what lies between "world=" and the next '&', or the end if there is none:
    // "#world=abc&x=1" gives "abc". Text with neither "world=" nor '#' is taken as bare data.
    if (key != std::string::npos) {
        plain = plain.substr(key + 6);
        plain = plain.substr(0, plain.find('&'));
    } else if (plain.find('#') != std::string::npos) {
        failData("the link holds no world: its address has no #world=");
    }
    if (plain.empty()) failData("the world link is empty");
    return plain;
}

}  // namespace

std::string base64url(const std::vector<byte>& bytes) {
    std::string text;
    // This is four thirds of the size rounded up, the exact length without padding: 1, 2 and 3
    // bytes give 2, 3 and 4 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (left > 2) group |= bytes[i + 2];
        // Up to three bytes sit left-aligned in 24 bits, and n of them need n + 1 characters. The
        // single byte 255 gives the values 63 and 48, so "_w".
        for (std::size_t k = 0; k <= left; ++k) text += ALPHABET[(group >> (18 - 6 * k)) & 63];
    }
    return text;
}

std::vector<byte> fromBase64url(const std::string& text) {
    std::string data = text;
    while (!data.empty() && data.back() == '=') data.pop_back();  // padding, which some tools add
    // One character left over carries 6 bits, too few for a byte, so no encoder produces such a
    // length.
    if (data.size() % 4 == 1) failData("the world link is cut short or damaged (its length is impossible)");
    std::vector<byte> bytes;
    bytes.reserve(data.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int value = sextet(data[i]);
        if (value < 0) {
            failData("the world link is damaged: character " + std::to_string(i + 1) +
                     " is not one a world link holds (A-Z, a-z, 0-9, - and _)");
        }
        // Old bits are never cleared: they move up and fall off the 32-bit value, and the cast to
        // byte below keeps just the eight that count. For "_w" the group becomes 63 * 64 + 48 =
        // 4080 with 12 bits; shifted right by 4 it gives 255.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<byte>(group >> bits));
        }
    }
    // The 2 or 4 bits that may remain are the encoder's filling and are dropped.
    return bytes;
}

std::string worldLinkFragment(const linked_world_T& world) {
    if (world.map.size() != MAP_FILE_SIZE) failData("a world link carries a map of exactly 30000 bytes");
    const bool pictures = !world.graphic_data.empty();
    if (pictures && (world.graphic_data.size() < SMALLEST_LINKED_PICTURES ||
                     world.graphic_data.size() > LARGEST_GRAPHIC_DATA_FILE))
        failData("the graphic data is of a size no graphic data file has");
    // The form comes first and the content kind second, the order in which readWorldLink checks
    // them.
    std::vector<byte> payload{WORLD_LINK_FORM, pictures ? LINK_MAP_AND_PICTURES : LINK_MAP_ALONE};
    payload.insert(payload.end(), world.map.begin(), world.map.end());
    payload.insert(payload.end(), world.graphic_data.begin(), world.graphic_data.end());
    const std::string data = base64url(deflated(payload));
    // The length is known only after compression, so the limit cannot be checked earlier.
    if (data.size() > MAX_LINK_DATA) {
        failData("the world's link would be " + std::to_string(data.size()) + " characters, more than the " +
                 std::to_string(MAX_LINK_DATA) +
                 " that every common browser opens; share the world's files instead");
    }
    return "world=" + data;
}

linked_world_T readWorldLink(const std::string& text) {
    const std::string data = linkData(text);
    // Checked before decoding, so at most 32000 * 3 / 4 = 24000 packed bytes reach the unpacker.
    if (data.size() > MAX_LINK_DATA) {
        failData("the world link is " + std::to_string(data.size()) + " characters long, more than the " +
                 std::to_string(MAX_LINK_DATA) + " a world link may have");
    }
    const std::vector<byte> payload = inflated(fromBase64url(data));
    // Guards the two header reads below and keeps the subtraction for rest from wrapping around.
    if (payload.size() < LINK_HEADER) failData("the world link is cut short");
    // The form is judged before anything else, because the meaning of the later bytes depends on
    // it.
    if (payload[0] != WORLD_LINK_FORM) {
        failData("the world link is of a form this isotool does not know (form " +
                 std::to_string(payload[0]) + "); a later isoworld may read it");
    }
    if (payload[1] != LINK_MAP_ALONE && payload[1] != LINK_MAP_AND_PICTURES)
        failData("the world link is damaged: it says it holds something unknown");
    const std::size_t rest = payload.size() - LINK_HEADER;
    if (payload[1] == LINK_MAP_ALONE && rest != MAP_FILE_SIZE) {
        failData("the world link holds " + std::to_string(rest) + " bytes where a map has 30000");
    }
    // Only the lower bound is needed here: inflated has already refused payloads beyond the
    // largest map and graphic data together.
    if (payload[1] == LINK_MAP_AND_PICTURES && rest < MAP_FILE_SIZE + SMALLEST_LINKED_PICTURES) {
        failData("the world link holds " + std::to_string(rest) +
                 " bytes, too few for a map of 30000 and graphic data");
    }
    linked_world_T world;
    world.map.assign(payload.begin() + LINK_HEADER, payload.begin() + LINK_HEADER + MAP_FILE_SIZE);
    // For a map alone the start of this range equals the payload's end, so graphic_data stays
    // empty, which stands for the shipped pictures.
    world.graphic_data.assign(payload.begin() + LINK_HEADER + MAP_FILE_SIZE, payload.end());
    return world;
}
