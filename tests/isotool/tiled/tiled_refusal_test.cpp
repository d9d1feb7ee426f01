// Maps the import cannot take are refused with a message that names what is
// wrong and what was expected, status 1, and no MAP.DAT written; hostile
// files (malformed, oversized, packed to unpack to gigabytes) too, in
// bounded memory and time.
#include "tests/isotool/tiled/tiled_support.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// One way to break an exported map. `change` gets the intact .tmx text and returns the broken one,
// so a case can edit, cut or replace the whole file; `what` serves only as the label printed when
// an expectation fails.
struct refusal_T {
    const char* what;
    std::function<std::string(const std::string& tmx)> change;
    const char* said;
};

std::string dataOf(const std::string& attributes, const std::string& text) {
    return "<data " + attributes + ">" + text + "</data>";
}

// Packs three bytes into four digits and pads the last group with '='. A single byte 1 gives n =
// 65536, whose top six bits are 0 ('A') and next six 16 ('Q'), so the result is "AQ=="; a length
// that is a multiple of three gets no padding.
std::string base64(const std::string& bytes) {
    static const char* const DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Positions past the end count as zero bits. The cast matters because a plain char may be
        // signed, and a byte such as 0xFF would then spread ones over the other bytes of n.
        const auto at = [&](std::size_t k) {
            return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0U;
        };
        const unsigned n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        text += DIGITS[n >> 18 & 63];
        text += DIGITS[n >> 12 & 63];
        text += i + 1 < bytes.size() ? DIGITS[n >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? DIGITS[n & 63] : '=';
    }
    return text;
}

// A gigabyte of zeros in a few kilobytes, the way a zip bomb packs it.
std::string zlibBomb(bool gzip) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    std::vector<unsigned char> chunk(1 << 16);
    // Rounds 0 to 1023 feed 1 MiB each from the same buffer; round 1024 feeds nothing and only
    // finishes the stream. Without it the end marker and checksum would be missing, leaving a cut
    // stream instead of a whole one.
    for (int round = 0; round <= 1024; round++) {
        stream.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(zeros.data()));
        stream.avail_in = round < 1024 ? static_cast<uInt>(zeros.size()) : 0;
        // A completely filled chunk may mean that deflate has more output waiting, so it is called
        // again until it leaves room.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, round < 1024 ? Z_NO_FLUSH : Z_FINISH);
            out.append(reinterpret_cast<char*>(chunk.data()), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

// 256 MiB of zeros; with `window_log` 20 the frame asks for no more
// window than a layer may, so only the unpacked size gives it away.
std::string zstdBomb(int window_log) {
    const std::string zeros(256 << 20, '\0');
    std::string out(ZSTD_compressBound(zeros.size()), '\0');
    ZSTD_CCtx* context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, 19);
    // The window is 2 to this power: 20 gives 1 MiB and 27 gives 128 MiB. Both are smaller than
    // the 256 MiB packed, so the frame states its window rather than leaving it out.
    ZSTD_CCtx_setParameter(context, ZSTD_c_windowLog, window_log);
    out.resize(ZSTD_compress2(context, out.data(), out.size(), zeros.data(), zeros.size()));
    ZSTD_freeCCtx(context);
    return out;
}

std::string zlibOf(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
    out.resize(size);
    return out;
}

std::string onGround(const std::string& tmx, const std::string& data) {
    return withLayerData(tmx, "ground", data);
}

std::string withoutPerson(const std::string& tmx, char person) {
    // The name sits inside the object's element, so the search goes from it back to the nearest
    // opening; the cut then runs through the next "/>", which must be the object's own. An object
    // with child elements would not end there.
    const std::size_t at = tmx.rfind("<object ", tmx.find(std::string("name=\"") + person + "\""));
    return tmx.substr(0, at) + tmx.substr(tmx.find("/>", at) + 2);
}

// The exported map with person p's object moved to Tiled's (x, y).
std::string personAt(const std::string& tmx, char person, const std::string& x, const std::string& y) {
    // Tiled counts object positions in units of the tile height on both axes. The case with x 1470
    // and y 1442 gives 1470 / 28 = 52.5 and 1442 / 28 = 51.5, so column 52 and row 51; with map x
    // = 99 - row and map y = column that is cell (48, 52).
    const std::size_t at = tmx.find(std::string("name=\"") + person + "\"");
    // `from` is at the blank before x, so x and y go out together and the text from " width" on
    // stays. The attributes must therefore come in the order name, x, y, width.
    const std::size_t from = tmx.find(" x=\"", at), to = tmx.find(" width", at);
    return tmx.substr(0, from) + " x=\"" + x + "\" y=\"" + y + "\"" + tmx.substr(to);
}

std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; i++) {
        open += "<group name=\"g\">";
        close += "</group>";
    }
    return open + close;
}

// Each lambda runs only when the test reaches its entry, so the large inputs are not built at
// program start. Edits made through `replaced` fail loudly when the text they look for is not in
// the export, so such a case cannot import an unbroken map unnoticed.
const refusal_T REFUSALS[] = {
    {"malformed XML", [](const std::string& t) { return t.substr(0, t.size() / 2); },
     "is no well-formed XML: line "},
    {"not a map", [](const std::string&) { return std::string("<tileset name=\"ground\"/>"); },
     "no Tiled map"},
    {"orthogonal", [](const std::string& t) { return replaced(t, "\"isometric\"", "\"orthogonal\""); },
     "is an \"orthogonal\" map; isotool reads isometric maps"},
    {"infinite", [](const std::string& t) { return replaced(t, "infinite=\"0\"", "infinite=\"1\""); },
     "is an infinite map"},
    {"other size",
     [](const std::string& t) { return replaced(t, "height=\"100\" tilewidth", "height=\"120\" tilewidth"); },
     "is 100 x 120 cells; the world is 100 x 100 cells"},
    {"other tile size",
     [](const std::string& t) { return replaced(t, "tileheight=\"28\"", "tileheight=\"30\""); },
     "has tiles of 60 x 30 pixels; the world's cells are 60 x 28 pixels"},
    {"no heights layer",
     [](const std::string& t) { return replaced(t, "name=\"heights\" width", "name=\"hills\" width"); },
     "the map has no tile layer named \"heights\""},
    {"two ground layers",
     [](const std::string& t) {
         // "</layer>" is 8 characters long, and the ninth taken is the one after it. The copy goes
         // in front of the original, so two complete ground layers follow each other, both with id
         // 1.
         const std::size_t at = t.find(" <layer id=\"1\"");
         return t.substr(0, at) + t.substr(at, t.find("</layer>", at) + 9 - at) + t.substr(at);
     },
     "the map holds two tile layers named \"ground\""},
    {"no ground tileset",
     [](const std::string& t) { return replaced(t, "source=\"ground.tsx\"", "name=\"grund\""); },
     "the map has no tileset named \"ground\""},
    {"missing person", [](const std::string& t) { return withoutPerson(t, '3'); },
     "person 3 is missing: layer \"persons\" has no object named 3"},
    {"two persons on a cell", [](const std::string& t) { return personAt(t, '3', "1470", "1442"); },
     "persons 1 and 3 both stand on cell (48, 52)"},
    {"person off the map", [](const std::string& t) { return personAt(t, '1', "-3", "1442"); },
     "person 1 stands off the map"},
    {"person at nan", [](const std::string& t) { return personAt(t, '1', "nan", "1442"); },
     "person 1 stands off the map"},
    {"height from the ground tileset",
     [](const std::string& t) {
         std::vector<std::uint32_t> ids = csvIds(layerData(t, "heights"));
         // Id 3 belongs to the ground tileset, whose first id is 1, so it is that tileset's tile 2
         // and the message says 2, not 3.
         ids[layerIndex(7, 8)] = 3;
         return withLayerData(t, "heights", dataOf("encoding=\"csv\"", csvOfIds(ids)));
     },
     "layer \"heights\" holds at cell (7, 8) (Tiled's column 8, row 92) tile 2 of tileset \"ground\"; paint "
     "it with "
     "one of the 5 tiles of tileset \"heights\""},
    {"erased ground",
     [](const std::string& t) {
         std::vector<std::uint32_t> ids = csvIds(layerData(t, "ground"));
         // Id 0 is Tiled's empty cell. Ten cells are emptied and the expected text spans the first
         // two, which shows that one run lists several faults instead of stopping at the first.
         for (int x = 0; x < 10; x++) ids[layerIndex(x, 5)] = 0;
         return onGround(t, dataOf("encoding=\"csv\"", csvOfIds(ids)));
     },
     "layer \"ground\" has no tile at cell (0, 5) (Tiled's column 5, row 99);\n  layer \"ground\" has no "
     "tile at "
     "cell (1, 5)"},
    {"a tile short",
     [](const std::string& t) {
         return onGround(t, dataOf("encoding=\"csv\"", csvOfIds(std::vector<std::uint32_t>(9999, 1))));
     },
     "holds 9999 tiles; a 100 x 100 layer holds 10000"},
    {"a tile over",
     [](const std::string& t) {
         return onGround(t, dataOf("encoding=\"csv\"", csvOfIds(std::vector<std::uint32_t>(10001, 1))));
     },
     "holds more than the 10000 tiles of a 100 x 100 layer"},
    {"no number", [](const std::string& t) { return onGround(t, dataOf("encoding=\"csv\"", "1,2,x")); },
     "layer \"ground\"'s tile 3 is \"x\", not a tile id"},
    {"other encoding", [](const std::string& t) { return onGround(t, dataOf("encoding=\"hex\"", "00")); },
     "in the encoding \"hex\"; isotool reads CSV and base64"},
    {"other compression",
     [](const std::string& t) {
         return onGround(t, dataOf("encoding=\"base64\" compression=\"lzma\"", "AAAA"));
     },
     "compressed with \"lzma\"; isotool reads zlib, gzip, zstd"},
    {"bad base64", [](const std::string& t) { return onGround(t, dataOf("encoding=\"base64\"", "AA*A")); },
     "base64 data holds '*'"},
    {"short base64",
     [](const std::string& t) {
         // 9999 ids of 4 bytes make 39996 bytes, one tile too few. The length is still a whole
         // number of ids, so the count itself has to be checked.
         return onGround(t, dataOf("encoding=\"base64\"", base64(std::string(39996, '\1'))));
     },
     "data holds 39996 bytes; a 100 x 100 layer holds 40000 (4 per tile)"},
    {"zlib bomb",
     [](const std::string& t) {
         // deflate shrinks data at most about 1032 to 1, so the gigabyte still takes about 1 MiB,
         // or 1.3 MiB as base64. That is under the 4 MiB file limit, so the refusal has to come
         // from the unpacking.
         return onGround(t, dataOf("encoding=\"base64\" compression=\"zlib\"", base64(zlibBomb(false))));
     },
     "data unpacks to more than the 40000 bytes of a 100 x 100 layer"},
    {"gzip bomb",
     [](const std::string& t) {
         return onGround(t, dataOf("encoding=\"base64\" compression=\"gzip\"", base64(zlibBomb(true))));
     },
     "data unpacks to more than the 40000 bytes of a 100 x 100 layer"},
    {"zstd bomb",
     [](const std::string& t) {
         return onGround(t, dataOf("encoding=\"base64\" compression=\"zstd\"", base64(zstdBomb(20))));
     },
     "data unpacks to more than the 40000 bytes"},
    {"zstd window",
     [](const std::string& t) {
         return onGround(t, dataOf("encoding=\"base64\" compression=\"zstd\"", base64(zstdBomb(27))));
     },
     "asks for a zstd window of more than 1 MiB"},
    {"cut zlib",
     [](const std::string& t) {
         // 40000 bytes is the right amount for a layer. Cutting 6 takes the 4-byte checksum that
         // ends a zlib stream and the last 2 bytes of compressed data, so the stream stops before
         // its end.
         const std::string packed = zlibOf(std::string(40000, '\1'));
         return onGround(t, dataOf("encoding=\"base64\" compression=\"zlib\"",
                                   base64(packed.substr(0, packed.size() - 6))));
     },
     "data is no sound zlib stream"},
    {"not zstd",
     [](const std::string& t) {
         return onGround(t, dataOf("encoding=\"base64\" compression=\"zstd\"", base64("nonsense")));
     },
     "data is no sound zstd stream"},
    {"chunks",
     [](const std::string& t) {
         // The map still says infinite="0", so it is the chunk element itself that has to be
         // noticed.
         return onGround(t, "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\"/></data>");
     },
     "is stored in chunks"},
    {"deep groups", [](const std::string& t) { return replaced(t, "</map>", nested(40) + "</map>"); },
     "groups nest deeper than 32"},
    {"deep XML",
     [](const std::string& t) { return replaced(t, "</map>", std::string(100000, '<') + "</map>"); },
     "is no well-formed XML"},
    {"a huge file",
     [](const std::string& t) { return replaced(t, "</map>", std::string(5 << 20, ' ') + "</map>"); },
     "bytes; a Tiled map isotool reads is at most 4194304"},
    {"odd bytes out of range",
     [](const std::string& t) {
         // Puts a properties element right after the layer's opening. Its first entry, 0,99=5,
         // lies on the map; in the second x is 100 while cells run from 0 to 99, and the message
         // quotes only from there.
         return replaced(
             t, "<layer id=\"2\" name=\"heights\" width=\"100\" height=\"100\">",
             "<layer id=\"2\" name=\"heights\" width=\"100\" height=\"100\"><properties><property "
             "name=\"odd bytes\" value=\"0,99=5 100,3=7\"/></properties>");
     },
     "holds \"100,3=7\"; each entry is X,Y=V"},
};

TEST(TiledRefusals, EachNamesTheFaultAndWritesNothing) {
    TDataFolder folder;
    exportWorld(shippedMapBytes());
    const std::string tmx = readText("tiled/map.tmx");
    for (const refusal_T& refusal : REFUSALS) {
        fs::remove_all("back");
        // Written next to map.tmx so that relative tileset names, such as ground.tsx, still
        // resolve.
        writeText("tiled/bad.tmx", refusal.change(tmx));
        const measured_run_T run = runToolMeasured({"tiled-import", "tiled/bad.tmx", "back"});
        EXPECT_EQ(run.result.status, 1) << refusal.what << "\n" << run.result.err;
        EXPECT_NE(run.result.err.find(refusal.said), std::string::npos) << refusal.what << "\n"
                                                                        << run.result.err;
        EXPECT_EQ(run.result.err.find("isotool: tiled/bad.tmx"), 0U) << refusal.what << "\n"
                                                                     << run.result.err;
        EXPECT_FALSE(fs::exists("back")) << refusal.what;
        // A map's worth of memory, whatever the file claims to unpack to.
        EXPECT_LT(run.peak_mib, 200) << refusal.what;
    }
}

TEST(TiledRefusals, HostileJsonIsRefusedToo) {
    TDataFolder folder;
    exportWorld(shippedMapBytes());
    ASSERT_EQ(runTiledProgram("tiled", {"--export-map", "json", "tiled/map.tmx", "tiled/map.json"}), 0);
    const std::string json = readText("tiled/map.json");
    // The patterns depend on the spacing of Tiled's own JSON. An edit must leave the text
    // well-formed unless a parse error is expected: the case that turns the tile data into an
    // object keeps the old array under the name x. The + 11 skips the 11 characters of
    // "width":100.
    const std::pair<std::string, const char*> cases[] = {
        {json.substr(0, json.size() - 3), "is no well-formed JSON: parse error at line"},
        {"[1, 2]", "is JSON but no Tiled map"},
        {std::string(200000, '[') + std::string(200000, ']'), "is JSON but no Tiled map"},
        // The map's own width comes last; the layers have theirs too.
        {json.substr(0, json.rfind("\"width\":100")) + "\"width\":\"wide\"" +
             json.substr(json.rfind("\"width\":100") + 11),
         "\"width\" is \"wide\", not a whole number"},
        {replaced(json, "\"orientation\":\"isometric\"", "\"orientation\":\"hexagonal\""),
         "is an \"hexagonal\" map; isotool reads isometric maps"},
        {replaced(json, "\"data\":[1, ", "\"data\":[-1, "), "'s tile 1 is -1, not a tile id"},
        {replaced(json, "\"data\":[1, ", "\"data\":[1, 1, "), "holds 10001 tiles"},
        {replaced(json, "\"data\":[1, ", "\"data\":{}, \"x\":[1, "), "data is neither an array nor text"},
        {replaced(json, "\"name\":\"persons\"", "\"name\":\"people\""),
         "the map has no object layer named \"persons\""},
    };
    for (const auto& [text, said] : cases) {
        fs::remove_all("back");
        writeText("tiled/bad.json", text);
        const measured_run_T run = runToolMeasured({"tiled-import", "tiled/bad.json", "back"});
        EXPECT_EQ(run.result.status, 1) << said << "\n" << run.result.err;
        EXPECT_NE(run.result.err.find(said), std::string::npos) << said << "\n" << run.result.err;
        EXPECT_FALSE(fs::exists("back")) << said;
        EXPECT_LT(run.peak_mib, 200) << said;
    }
}

// A tileset file is read once however often the map names it, and a map
// names at most 64 of them: a 4 MiB map could otherwise have a 1 MiB
// tileset read some 90,000 times.
TEST(TiledRefusals, AMapNamesAtMost64TilesetFiles) {
    TDataFolder folder;
    exportWorld(shippedMapBytes());
    const std::string tmx = readText("tiled/map.tmx");
    writeText("tiled/pad.tsx", "<tileset name=\"pad\"/>");
    // Must match the export's own line to the letter. The extra tilesets go in front of it and it
    // is put back after them, so the map keeps its ground tiles.
    const std::string first = "<tileset firstgid=\"1\" source=\"ground.tsx\" />";
    std::string same, distinct;
    for (int i = 0; i < 2000; i++) same += "<tileset firstgid=\"1000\" source=\"pad.tsx\"/>";
    std::string path;
    for (int i = 0; i < 65; i++) {
        // Each round makes the path longer, ./pad.tsx, then ././pad.tsx and so on: 65 different
        // names for one file, one more than allowed. The limit thus counts names as written.
        path += "./";
        distinct += "<tileset firstgid=\"1000\" source=\"" + path + "pad.tsx\"/>";
    }
    writeText("tiled/same.tmx", replaced(tmx, first, same + first));
    writeText("tiled/distinct.tmx", replaced(tmx, first, distinct + first));
    tool_result_T result;
    EXPECT_EQ(importedMap("tiled/same.tmx", &result), shippedMapBytes()) << result.err;
    // With a result passed in, importedMap leaves the status to the caller; an empty vector means
    // that no MAP.DAT was written.
    EXPECT_TRUE(importedMap("tiled/distinct.tmx", &result).empty());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("tiled/distinct.tmx names more than 64 tileset files"), std::string::npos)
        << result.err;
}

TEST(TiledRefusals, AnExportNeedsBothDataFiles) {
    TDataFolder folder;
    fs::create_directory("world");
    const tool_result_T result = runTool({"tiled-export", "world", "tiled"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot open world/_TAMO.DAT"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists("tiled"));
}

}  // namespace
