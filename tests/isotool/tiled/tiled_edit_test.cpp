// Edits made the way Tiled writes them import to exactly the map the user
// painted; what means nothing to the map (other layers, properties of the
// user's own, groups, flips, the order of layers) changes no byte and is
// said on standard error.
#include "tests/isotool/tiled/tiled_support.h"
#include "tests/support/fixture_files.h"

#include "world/map.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t GROUND = 1, HEIGHTS = 25;

// The cell of person p's object in the exported map.
std::string personObject(const std::string& tmx, char person) {
    const std::size_t at = tmx.find(std::string("name=\"") + person + "\"");
    return tmx.substr(at, tmx.find("/>", at) - at);
}

std::string paintedAt(const std::string& tmx, const char* layer, int x, int y, std::uint32_t gid) {
    std::vector<std::uint32_t> ids = csvIds(layerData(tmx, layer));
    ids[layerIndex(x, y)] = gid;
    return withLayerData(tmx, layer, "<data encoding=\"csv\">" + csvOfIds(ids) + "</data>");
}

TEST(TiledEdits, APaintedTileAHeightAndAMovedPersonAreTheMapsBytes) {
    TDataFolder folder;
    const std::vector<byte> shipped = shippedMapBytes();
    exportWorld(shipped);
    std::string tmx = readText("tiled/map.tmx");
    std::vector<byte> expected = shipped;
    // Snow (tile 5) painted with one of its edge pictures: the kind counts, not the picture.
    tmx = paintedAt(tmx, "ground", 20, 30, GROUND + 5 * 4 + 3);
    cellOf(expected, 20, 30, Emap_tile) = 5;
    tmx = paintedAt(tmx, "heights", 21, 30, HEIGHTS + 4);
    cellOf(expected, 21, 30, Emap_height) = 4;
    // Person 2 dragged to cell (60, 10) without snapping: Tiled's column y, row 99 - x.
    const std::string object = personObject(tmx, '2');
    const std::string moved = "name=\"2\" gid=\"39\" x=\"" + std::to_string(10 * 28 + 3.25) + "\" y=\"" +
                              std::to_string(39 * 28 + 27.5) + "\" width=\"50\" height=\"61\" ";
    tmx = replaced(tmx, object, moved);
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++) {
            if (cellOf(expected, x, y, Emap_person) == 2) cellOf(expected, x, y, Emap_person) = 0;
        }
    }
    cellOf(expected, 60, 10, Emap_person) = 2;
    writeText("tiled/map.tmx", tmx);
    tool_result_T result;
    EXPECT_TRUE(importedMap("tiled/map.tmx", &result) == expected);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // And the same edit saved by Tiled as JSON.
    ASSERT_EQ(runTiledProgram("tiled", {"--export-map", "json", "tiled/map.tmx", "tiled/map.json"}), 0);
    EXPECT_TRUE(importedMap("tiled/map.json") == expected);
}

TEST(TiledEdits, WhatMeansNothingToTheMapIsIgnoredAndSaid) {
    TDataFolder folder;
    const std::vector<byte> map = oddMap();
    exportWorld(map);
    std::string tmx = readText("tiled/map.tmx");
    // The persons first and the ground last, in a group; a layer, an image
    // layer, a tileset and properties of the user's own; a flipped tile.
    const std::size_t persons = tmx.find(" <objectgroup");
    const std::string person_layer = tmx.substr(persons, tmx.find("</objectgroup>") + 15 - persons);
    tmx.erase(persons, person_layer.size());
    const std::size_t ground = tmx.find(" <layer id=\"1\"");
    const std::string ground_layer = tmx.substr(ground, tmx.find("</layer>", ground) + 9 - ground);
    tmx.erase(ground, ground_layer.size());
    tmx = replaced(
        tmx, " <layer id=\"2\"",
        person_layer + " <group id=\"7\" name=\"land\">\n" + ground_layer + " </group>\n <layer id=\"2\"");
    tmx = replaced(tmx, "</map>",
                   " <layer id=\"5\" name=\"notes\" width=\"100\" height=\"100\"><data encoding=\"csv\">" +
                       csvOfIds(std::vector<std::uint32_t>(10000, 0)) +
                       "</data></layer>\n <imagelayer id=\"6\" name=\"sky\"/>\n</map>");
    tmx = replaced(
        tmx, "<tileset firstgid=\"30\"",
        "<tileset firstgid=\"200\" name=\"trees\" tilewidth=\"60\" tileheight=\"28\" tilecount=\"1\" "
        "columns=\"1\"/>\n <tileset firstgid=\"30\"");
    tmx = replaced(
        tmx, "<tileset firstgid=\"1\"",
        "<properties><property name=\"author\" value=\"me\"/></properties>\n <tileset firstgid=\"1\"");
    std::vector<byte> cells = map;
    tmx = paintedAt(tmx, "ground", 50, 50, 0x80000000U | (GROUND + cellOf(cells, 50, 50, Emap_tile) * 4));
    writeText("tiled/map.tmx", tmx);
    tool_result_T result;
    const std::vector<byte> imported = importedMap("tiled/map.tmx", &result);
    EXPECT_EQ(result.status, 0) << result.err;
    // The edge bits of (50, 50) are whatever the picture showed; the kind is what counts.
    EXPECT_TRUE(imported == map);
    for (const char* said : {"the map's property \"author\"", "tileset \"trees\"", "tile layer \"notes\"",
                             "image layer \"sky\"", "1 flipped or turned tiles"}) {
        EXPECT_NE(result.err.find(said), std::string::npos) << said << "\n" << result.err;
    }
}

}  // namespace
