// world-link and world-unlink: files -> link -> files byte for byte for the
// shipped world, every gallery world, a world isoedit made up and a world
// with pictures of its own; the shipped pictures never travel; a link too
// long for the browsers is refused with its length; and hostile links (bad
// characters, impossible lengths, cut short, damaged, trailing bytes, wrong
// sizes, an unknown form, a compression bomb) are refused in words, write
// nothing and cost no more memory than a sound one.
#include "tests/isotool/data_builders.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"

#include "isoedit/isoedit.h"
#include "tests/support/engine_reset.h"
#include "tools/isotool/tool.h"
#include "tools/isotool/world_link.h"
#include "world/map.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/resource.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string shipped(const std::string& name) { return std::string(SHIPPED_DATA_DIR) + "/" + name; }

std::vector<std::string> galleryFolders() {
    std::vector<std::string> folders;
    std::ifstream list(std::string(ART_DIR) + "/gallery/worlds.txt");
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name;
        // Only the first word of a line counts. A blank line yields no word and is skipped, as is
        // one whose first word starts with #.
        if (words >> name && name[0] != '#') folders.push_back(shipped("gallery/" + name));
    }
    return folders;
}

// The world isoedit makes up without MAP.DAT.
std::vector<byte> generatedWorld() {
    TDataFolder folder;
    folder.write("_TAMO.DAT", fixtureGraphicData());
    enginePowerOn(script_T{});
    scriptSetTime(9 * 360000 + 1717);
    std::vector<byte> cells(MAP_FILE_SIZE);
    scriptRun([&] {
        program = &isoedit::PROGRAM;
        isoedit::initializeProgram();
        // The cells are copied out while the scripted run still has the map, before resetEngine
        // below.
        std::memcpy(cells.data(), map->m_map_data, MAP_FILE_SIZE);
    });
    resetEngine();
    return cells;
}

// The link's payload, unpacked as the page does.
std::vector<byte> payloadOf(const std::string& link) {
    const std::vector<byte> packed = fromBase64url(link.substr(link.find("world=") + 6));
    // uncompress cannot grow its output, so the buffer starts at 4,030,000 bytes. length goes in
    // as the room there is and comes back as the bytes written, to which the payload is then cut.
    std::vector<byte> payload(MAP_FILE_SIZE + 4000000);
    uLongf length = payload.size();
    EXPECT_EQ(uncompress(payload.data(), &length, packed.data(), packed.size()), Z_OK);
    payload.resize(length);
    return payload;
}

std::string linkFor(const std::vector<byte>& payload, int level = Z_DEFAULT_COMPRESSION) {
    // compressBound gives the worst case for this payload, so compress2 cannot run out of room;
    // length then comes back as the true size.
    uLongf length = compressBound(payload.size());
    std::vector<byte> packed(length);
    EXPECT_EQ(compress2(packed.data(), &length, payload.data(), payload.size(), level), Z_OK);
    packed.resize(length);
    return "#world=" + base64url(packed);
}

// 22 MB, the shipped map and then nothing, packs into a link of about
// 31,000 characters. Packed a piece at a time: a child process counts its
// parent's memory as its own until it starts, so the test never holds the
// 22 MB itself.
std::string bombLink() {
    // The zeroed stream has no allocators of its own, which makes zlib use its default ones, and
    // no input yet, so the first pass of the loop feeds it.
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, 9), Z_OK);
    std::vector<byte> head{WORLD_LINK_FORM, LINK_MAP_ALONE};
    const std::vector<byte> map = fileBytes(shipped("MAP.DAT"));
    head.insert(head.end(), map.begin(), map.end());
    const std::vector<byte> zeros(1 << 16, 0);
    std::vector<byte> packed(1 << 16);
    std::size_t fed = 0, out = 0;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        // A new piece goes in only when the last one is used up: first the 30,002 bytes of head,
        // then 64 KiB of zeros at a time. The count passes 22,000,000 at the 336th piece of zeros,
        // for 22,050,098 bytes in all.
        if (stream.avail_in == 0 && fed < 22000000) {
            const std::vector<byte>& piece = fed == 0 ? head : zeros;
            stream.next_in = const_cast<Bytef*>(piece.data());
            stream.avail_in = static_cast<uInt>(piece.size());
            fed += piece.size();
        }
        // Growing may move the buffer, so next_out is worked out again from the offset on every
        // pass and never kept from the one before.
        if (packed.size() - out < 1024) packed.resize(packed.size() * 2);
        stream.next_out = packed.data() + out;
        stream.avail_out = static_cast<uInt>(packed.size() - out);
        // Z_FINISH may be given only when no more input will come. The last piece is therefore
        // still packed with Z_NO_FLUSH, and the passes after it, with nothing left to feed, finish
        // the stream until deflate reports its end.
        status = deflate(&stream, fed < 22000000 || stream.avail_in != 0 ? Z_NO_FLUSH : Z_FINISH);
        out = packed.size() - stream.avail_out;
    }
    deflateEnd(&stream);
    packed.resize(out);
    return "#world=" + base64url(packed);
}

// A payload is one byte for the form, one for what it holds, then the map's 30,000 bytes. The
// tests below break such a payload by changing these first two bytes or its length.
std::vector<byte> mapPayload(const std::vector<byte>& map, byte form = WORLD_LINK_FORM) {
    std::vector<byte> payload{form, LINK_MAP_ALONE};
    payload.insert(payload.end(), map.begin(), map.end());
    return payload;
}

// A world folder `name` in the test's folder.
void writeWorld(const TDataFolder& folder, const std::string& name, const std::vector<byte>& map,
                const std::vector<byte>& pictures) {
    fs::create_directories(folder.path() + "/" + name);
    folder.write(name + "/MAP.DAT", map);
    // Empty pictures mean a world folder without _TAMO.DAT, not one with an empty file.
    if (!pictures.empty()) folder.write(name + "/_TAMO.DAT", pictures);
}

// shipped_pictures is what the link is expected to say: true when it should carry the map alone.
struct world_case_T {
    std::string name;
    std::vector<byte> map, pictures;
    bool shipped_pictures;
};

TEST(IsotoolWorldLink, FilesComeBackByteForByteAndShippedPicturesNeverTravel) {
    const std::vector<byte> shipped_pictures = fileBytes(shipped("_TAMO.DAT"));
    std::vector<byte> own_pictures = shipped_pictures;
    // One changed byte, at offset 51, is enough: the pictures no longer equal the shipped ones and
    // have to travel in the link.
    own_pictures[3 * 17] = 63;  // a redder grass
    std::vector<world_case_T> cases = {
        {"the shipped world", fileBytes(shipped("MAP.DAT")), shipped_pictures, true},
        {"a generated world", generatedWorld(), shipped_pictures, true},
        {"pictures of its own", fileBytes(shipped("MAP.DAT")), own_pictures, false},
    };
    for (const std::string& folder : galleryFolders())
        cases.push_back({folder, fileBytes(folder + "/MAP.DAT"), fileBytes(folder + "/_TAMO.DAT"), true});
    // Three cases are fixed, so at least three must come from the gallery. A list that could not
    // be opened would give none and stop the test here instead of quietly testing less.
    ASSERT_GE(cases.size(), 6u);
    for (const world_case_T& c : cases) {
        TDataFolder folder;
        writeWorld(folder, "world", c.map, c.pictures);
        const tool_result_T linked = runTool({"world-link", "world"});
        ASSERT_EQ(linked.status, 0) << c.name << ": " << linked.err;
        const std::string link = linked.out.substr(0, linked.out.find('\n'));
        EXPECT_EQ(link.rfind("#world=", 0), 0u) << c.name << ": " << link;
        // The limit counts the data alone; the 7 is the length of "#world=".
        EXPECT_LE(link.size(), 7 + MAX_LINK_DATA) << c.name;
        const std::vector<byte> payload = payloadOf(link);
        ASSERT_GE(payload.size(), 2u) << c.name;
        // The second byte tells whether pictures were packed. With the shipped ones it must say
        // map alone, and yet the unpacked copy below must have its _TAMO.DAT, which the tool then
        // has to supply itself.
        EXPECT_EQ(payload[1], c.shipped_pictures ? LINK_MAP_ALONE : LINK_MAP_AND_PICTURES) << c.name;
        const tool_result_T unlinked = runTool({"world-unlink", link, "copy"});
        ASSERT_EQ(unlinked.status, 0) << c.name << ": " << unlinked.err;
        EXPECT_TRUE(folder.read("copy/MAP.DAT") == c.map) << c.name;
        EXPECT_TRUE(folder.read("copy/_TAMO.DAT") == c.pictures) << c.name;
        // The whole address works as well, wrapped as a mail would, and into a folder that has the world.
        const std::string address =
            "https://example.org/isoworld/\n" + link.substr(0, 40) + "\n" + link.substr(40);
        EXPECT_EQ(runTool({"world-unlink", address, "copy"}).status, 0) << c.name;
    }
}

TEST(IsotoolWorldLink, AWorldTooLongForALinkSaysHowLongAndPrintsNothing) {
    TDataFolder folder;
    // Pictures of noise do not compress: the link would be far longer than a browser opens.
    std::vector<picture_T> pictures(48, picture_T(51, std::vector<int>(60)));
    // A fixed seed gives the same noise on every run. The multiplication wraps at 32 bits, and the
    // shift keeps the top 8, which repeat far less regularly than the low ones; 48 pictures of 51
    // lines by 60 make 146,880 such values.
    std::uint32_t seed = 1;
    for (picture_T& picture : pictures)
        for (auto& line : picture)
            for (int& pixel : line) pixel = static_cast<int>((seed = seed * 1103515245 + 12345) >> 24);
    const std::vector<byte> noise = graphicData(pictures);
    writeWorld(folder, "world", fileBytes(shipped("MAP.DAT")), noise);
    const tool_result_T linked = runTool({"world-link", "world"});
    EXPECT_EQ(linked.status, 1);
    EXPECT_TRUE(linked.out.empty()) << linked.out;
    EXPECT_NE(linked.err.find("characters, more than the 32000 that every common browser opens; share the "
                              "world's files instead"),
              std::string::npos)
        << linked.err;
}

// Missing pictures are no failure: the link is made, with a note on standard error, and says it
// holds a map alone. Pictures that are there but broken end with status 1, and so does a folder
// that does not exist.
TEST(IsotoolWorldLink, AWorldWithoutPicturesOrWithBrokenOnesIsSaidSo) {
    TDataFolder folder;
    writeWorld(folder, "map-only", fileBytes(shipped("MAP.DAT")), {});
    const tool_result_T map_only = runTool({"world-link", "map-only"});
    EXPECT_EQ(map_only.status, 0) << map_only.err;
    EXPECT_NE(map_only.err.find("has no _TAMO.DAT; the link's world uses the shipped one"),
              std::string::npos);
    EXPECT_EQ(payloadOf(map_only.out.substr(0, map_only.out.find('\n')))[1], LINK_MAP_ALONE);

    writeWorld(folder, "broken", fileBytes(shipped("MAP.DAT")), std::vector<byte>(800, 7));
    const tool_result_T broken = runTool({"world-link", "broken"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("broken/_TAMO.DAT: "), std::string::npos) << broken.err;
    EXPECT_EQ(runTool({"world-link", "nowhere"}).status, 1);
}

// message is a part of what the tool must say on standard error, so that a link refused for the
// wrong reason fails the test too.
struct hostile_T {
    const char* name;
    std::string link;
    const char* message;
};

std::vector<hostile_T> hostileLinks() {
    const std::vector<byte> map = fileBytes(shipped("MAP.DAT"));
    const std::string sound = linkFor(mapPayload(map));
    std::string flipped = sound;
    // Choosing between two letters makes sure the character really changes, whatever stood there.
    // Both belong to the link's alphabet, so the text still decodes and the damage has to be found
    // in the packed stream.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    std::vector<byte> short_map = mapPayload(map);
    // The messages count the map without the two leading bytes: this payload of 30,001 bytes is
    // said to hold 29,999, the longer one of 30,003 to hold 30,001.
    short_map.pop_back();
    std::vector<byte> long_map = mapPayload(map);
    long_map.push_back(0);
    std::vector<byte> pictures_too_few = mapPayload(map);
    // The second byte now promises pictures, but only 100 bytes follow the map.
    pictures_too_few[1] = LINK_MAP_AND_PICTURES;
    pictures_too_few.resize(pictures_too_few.size() + 100);
    std::vector<byte> broken_pictures = pictures_too_few;
    // The payload grows from 30,102 to 30,802 bytes: the 100 zeros stay and 700 nines follow, 800
    // bytes in place of the pictures. That is enough to get past the check for too few bytes, so
    // the picture data itself is refused.
    broken_pictures.resize(2 + MAP_FILE_SIZE + 800, 9);
    std::vector<byte> unknown_content = mapPayload(map);
    unknown_content[1] = 7;
    std::string trailing = linkFor(mapPayload(map));
    // A stands for six zero bits, so four of them add three zero bytes behind the finished stream,
    // whatever length the link had.
    trailing += "AAAA";
    // Positions are counted from one in the data after "#world=": the star at index 100 of the
    // link is character 94. The impossible length is 81 characters, twenty groups of four and one
    // left over, whose six bits cannot make a byte. The link that is too long has one character
    // more than the limit of 32,000, again without the prefix.
    return {
        {"a character no link holds", sound.substr(0, 100) + "*" + sound.substr(101),
         "character 94 is not one"},
        {"an impossible length", sound.substr(0, 7 + 4 * 20 + 1), "its length is impossible"},
        {"cut short", sound.substr(0, sound.size() / 2 / 4 * 4), "is cut short"},
        {"one character changed", flipped, "is damaged"},
        {"bytes after the stream", trailing, "other bytes follow its world"},
        {"a map byte short", linkFor(short_map), "holds 29999 bytes where a map has 30000"},
        {"a map byte long", linkFor(long_map), "holds 30001 bytes where a map has 30000"},
        {"pictures of 100 bytes", linkFor(pictures_too_few), "too few for a map of 30000 and graphic data"},
        {"broken pictures", linkFor(broken_pictures), "the link's _TAMO.DAT: "},
        {"an unknown form", linkFor(mapPayload(map, 2)), "of a form this isotool does not know (form 2)"},
        {"unknown contents", linkFor(unknown_content), "it says it holds something unknown"},
        {"a compression bomb", bombLink(), "unpacks to more than the largest world"},
        {"too long", "#world=" + std::string(MAX_LINK_DATA + 1, 'A'),
         "32001 characters long, more than the 32000"},
        {"no world in the address", "https://example.org/isoworld/#run=isoedit",
         "its address has no #world="},
        {"an empty world", "https://example.org/isoworld/#world=", "the world link is empty"},
    };
}

TEST(IsotoolWorldUnlink, RefusesAHostileLinkInWordsAndWritesNothing) {
    for (const hostile_T& c : hostileLinks()) {
        // Each link gets a fresh folder, so a world found afterwards can only come from this run.
        // Even an empty output folder counts as something written.
        TDataFolder folder;
        const tool_result_T result = runTool({"world-unlink", c.link, "world"});
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
        EXPECT_FALSE(fs::exists(folder.path() + "/world")) << c.name;
    }
}

// Ever so much that a link unpacks to is read no further than the largest
// world: the bomb costs about what a sound link does. (Not measured under
// the sanitizers, whose allocator keeps what is freed.)
TEST(IsotoolWorldUnlink, ACompressionBombCostsNoMoreMemoryThanASoundLink) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "memory is not measured under AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // GCC announces the sanitizer with a macro, Clang through __has_feature. That test needs an
    // #if of its own, because a compiler without __has_feature could not parse it in the line
    // above.
    GTEST_SKIP() << "memory is not measured under AddressSanitizer";
#endif
#endif
    TDataFolder folder;
    ASSERT_EQ(runTool({"world-unlink", linkFor(mapPayload(fileBytes(shipped("MAP.DAT")))), "sound"}).status,
              0);
    rusage sound{};
    // ru_maxrss for children is the largest of those waited for so far and never falls. The sound
    // link has to run first: after the bomb its reading would already include the bomb's peak, and
    // the comparison would show nothing.
    getrusage(RUSAGE_CHILDREN, &sound);
    EXPECT_EQ(runTool({"world-unlink", bombLink(), "bomb"}).status, 1);
    rusage both{};
    getrusage(RUSAGE_CHILDREN, &both);
    // Unpacked whole, the bomb would take 22 MB more.
    EXPECT_LT(both.ru_maxrss, sound.ru_maxrss + 12 * 1024) << "KiB at most, sound " << sound.ru_maxrss;
}

TEST(IsotoolWorldLink, Base64urlKeepsEveryByteAndRefusesOtherCharacters) {
    // Lengths 0 to 7 meet each remainder by three more than once. A group of three bytes gives
    // four characters, one byte left over gives two and two give three, so 4 bytes make 6
    // characters: (4 * 4 + 2) / 3.
    for (std::size_t length = 0; length < 8; length++) {
        std::vector<byte> bytes;
        for (std::size_t i = 0; i < length; i++) bytes.push_back(static_cast<byte>(0xF7 - 37 * i));
        const std::string text = base64url(bytes);
        EXPECT_EQ(text.size(), (length * 4 + 2) / 3);
        EXPECT_TRUE(fromBase64url(text) == bytes) << length;
        // The links are written without padding, but text that carries it must decode as well: 2
        // characters get two equals signs, 3 get one, 4 get none.
        EXPECT_TRUE(fromBase64url(text + std::string((4 - text.size() % 4) % 4, '=')) == bytes) << length;
    }
    // The bits fall into 62, 63 and 60, the last filled up with two zeros. The first two are where
    // this alphabet has - and _ in place of + and /.
    EXPECT_EQ(base64url({0xFB, 0xFF}), "-_8");
    // Plus and slash belong to ordinary Base64 and are refused here, as is a space. A and ABCDE
    // each leave a single character over, too few bits for a byte.
    for (const char* bad : {"AB+C", "AB/C", "A", "AB C", "ABCDE"}) {
        EXPECT_THROW(fromBase64url(bad), tool_failure_T) << bad;
    }
}

}  // namespace
