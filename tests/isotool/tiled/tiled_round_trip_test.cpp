// MAP.DAT -> tiled-export -> tiled-import gives the same bytes, for the
// shipped map, a made-up world and a map of odd bytes; also after Tiled
// itself has saved the map again, as .tmx and as .json, and whatever form
// the layer data is saved in.
#include "tests/isotool/tiled/tiled_support.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <functional>

namespace {

// `map` is a function and not the bytes, so a world is built only when a test asks for it:
// generatedWorld runs the engine, which then happens inside the test and not while globals are set
// up.
struct world_case_T {
    const char* name;
    std::function<std::vector<byte>()> map;
};

const world_case_T WORLDS[] = {
    {"shipped", shippedMapBytes},
    {"generated", generatedWorld},
    {"odd bytes", oddMap},
};

TEST(TiledRoundTrip, EveryWorldComesBackByteForByte) {
    for (const world_case_T& world : WORLDS) {
        // A fresh folder per world, so files of the previous one cannot be read by mistake.
        TDataFolder folder;
        const std::vector<byte> map = world.map();
        exportWorld(map);
        EXPECT_TRUE(importedMap("tiled/map.tmx") == map) << world.name;
    }
}

TEST(TiledRoundTrip, TiledsOwnSavesComeBackByteForByte) {
    for (const world_case_T& world : WORLDS) {
        TDataFolder folder;
        const std::vector<byte> map = world.map();
        exportWorld(map);
        for (const char* form : {"tmx", "json"}) {
            const std::string saved = std::string("tiled/resaved.") + form;
            ASSERT_EQ(runTiledProgram("tiled", {"--export-map", form, "tiled/map.tmx", saved}), 0);
            EXPECT_TRUE(importedMap(saved) == map) << world.name << " as " << form;
        }
        // And Tiled's JSON saved once more as XML: nothing drifts.
        ASSERT_EQ(runTiledProgram("tiled", {"--export-map", "tmx", "tiled/resaved.json", "tiled/again.tmx"}),
                  0);
        EXPECT_TRUE(importedMap("tiled/again.tmx") == map) << world.name;
    }
}

// Tilesets embedded in the map, or saved by Tiled as JSON (.tsj), name
// themselves as well as the export's .tsx files do.
TEST(TiledRoundTrip, EmbeddedAndJsonTilesetsReadAlike) {
    TDataFolder folder;
    const std::vector<byte> map = oddMap();
    exportWorld(map);
    for (const char* form : {"tmx", "json"}) {
        const std::string saved = std::string("tiled/embedded.") + form;
        ASSERT_EQ(
            runTiledProgram("tiled", {"--embed-tilesets", "--export-map", form, "tiled/map.tmx", saved}), 0);
        // Proves that the tilesets really were embedded; otherwise the import would read the .tsx
        // files again and the case would show nothing new.
        EXPECT_EQ(readText(saved).find("ground.tsx"), std::string::npos) << form;
        EXPECT_TRUE(importedMap(saved) == map) << form;
    }
    ASSERT_EQ(
        runTiledProgram("tiled", {"--export-tileset", "json", "tiled/heights.tsx", "tiled/heights.tsj"}), 0);
    // Only the first mention is changed and ground.tsx stays, so one map uses a JSON and an XML
    // tileset together.
    writeText("tiled/tsj.tmx", replaced(readText("tiled/map.tmx"), "heights.tsx", "heights.tsj"));
    EXPECT_TRUE(importedMap("tiled/tsj.tmx") == map);
}

// Turns three bytes into four digits, with '=' for the bytes missing at the end. The four bytes 1,
// 0, 0, 0 of id 1 become "AQAAAA==": the first three give AQAA, and the last one alone gives AA
// and two pads.
std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* const DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += DIGITS[n >> 18 & 63];
        text += DIGITS[n >> 12 & 63];
        text += i + 1 < bytes.size() ? DIGITS[n >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? DIGITS[n & 63] : '=';
    }
    return text;
}

// Tiled's binary layers store each id as 4 bytes, lowest first: 300 is 0x012C and becomes 44, 1,
// 0, 0. A layer of 10000 ids gives 40000 bytes.
std::vector<unsigned char> idBytes(const std::vector<std::uint32_t>& ids) {
    std::vector<unsigned char> bytes;
    for (std::uint32_t id : ids) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(id >> shift));
    }
    return bytes;
}

// deflateBound and the 32 spare bytes leave room for the whole result, so one call with Z_FINISH
// has to end the stream, and the expectation reports it if not. Adding 16 to the window bits
// selects the gzip wrapper instead of zlib's.
std::vector<unsigned char> deflated(const std::vector<unsigned char>& bytes, bool gzip) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = const_cast<unsigned char*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::vector<unsigned char> zstdPacked(const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> out(ZSTD_compressBound(bytes.size()));
    out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
    return out;
}

// Id 0, an empty cell, is written as a tile without gid. The ids 0 and 7 give one bare tile
// element and one with gid 7, in layer order.
std::string tileElements(const std::vector<std::uint32_t>& ids) {
    std::string text = "<data>\n";
    for (std::uint32_t id : ids)
        text += id == 0 ? "   <tile/>\n" : "   <tile gid=\"" + std::to_string(id) + "\"/>\n";
    return text + "  </data>";
}

// Every layer format Tiled can save (Map Properties, Tile Layer Format).
TEST(TiledRoundTrip, EveryLayerFormatReadsAlike) {
    TDataFolder folder;
    const std::vector<byte> map = oddMap();
    exportWorld(map);
    const std::string tmx = readText("tiled/map.tmx");
    using pack_T = std::function<std::string(const std::vector<std::uint32_t>&)>;
    // Each packer gets a layer's ids and returns the complete data element, attributes included,
    // because withLayerData replaces the element and not only its text.
    const std::pair<const char*, pack_T> forms[] = {
        {"base64",
         [](const auto& ids) {
             // The line breaks and blanks around the digits are part of the case: the import has
             // to skip them.
             return "<data encoding=\"base64\">\n   " + base64(idBytes(ids)) + "\n  </data>";
         }},
        {"zlib",
         [](const auto& ids) {
             return "<data encoding=\"base64\" compression=\"zlib\">" +
                    base64(deflated(idBytes(ids), false)) + "</data>";
         }},
        {"gzip",
         [](const auto& ids) {
             return "<data encoding=\"base64\" compression=\"gzip\">" + base64(deflated(idBytes(ids), true)) +
                    "</data>";
         }},
        {"zstd",
         [](const auto& ids) {
             return "<data encoding=\"base64\" compression=\"zstd\">" + base64(zstdPacked(idBytes(ids))) +
                    "</data>";
         }},
        {"tile elements", tileElements},
    };
    for (const auto& [name, pack] : forms) {
        std::string changed = tmx;
        for (const char* layer : {"ground", "heights"}) {
            // The ids are read from `changed`, where this layer is still the exported CSV; each
            // layer is repacked once, so csvIds never meets packed data.
            changed = withLayerData(changed, layer, pack(csvIds(layerData(changed, layer))));
        }
        writeText("tiled/packed.tmx", changed);
        EXPECT_TRUE(importedMap("tiled/packed.tmx") == map) << name;
        // The same in Tiled's JSON, which keeps the layer format.
        ASSERT_EQ(runTiledProgram("tiled", {"--export-map", "json", "tiled/packed.tmx", "tiled/packed.json"}),
                  0);
        EXPECT_TRUE(importedMap("tiled/packed.json") == map) << name << " as JSON";
    }
}

}  // namespace
