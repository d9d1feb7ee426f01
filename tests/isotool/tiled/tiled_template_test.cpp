// Persons placed from Tiled's object templates (.tx in XML, .tj in JSON):
// the object takes its template's fields where it gives none of its own,
// as Tiled does, whichever form the map and the template are in; a
// template that is missing, broken or named by anything but a path beside
// the map is refused by its name.
#include "tests/isotool/tiled/tiled_support.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// An attribute's value within one element's text.
std::string attributeOf(const std::string& element, const std::string& attribute) {
    const std::string start = " " + attribute + "=\"";
    const std::size_t at = element.find(start);
    if (at == std::string::npos) return "";
    const std::size_t from = at + start.size();
    return element.substr(from, element.find('"', from) - from);
}

// The exported map with person p's object placed from a template instead:
// where it stood, and with `own` (more attributes) of its own.
std::string fromTemplate(const std::string& tmx, char person, const std::string& source,
                         const std::string& own = "") {
    const std::size_t named = tmx.find(std::string(" name=\"") + person + "\"");
    EXPECT_NE(named, std::string::npos) << person;
    const std::size_t start = tmx.rfind("<object", named);
    const std::size_t end = tmx.find("/>", named) + 2;
    const std::string element = tmx.substr(start, end - start);
    const std::string instance = "<object id=\"" + attributeOf(element, "id") + "\" template=\"" + source +
                                 "\"" + own + " x=\"" + attributeOf(element, "x") + "\" y=\"" +
                                 attributeOf(element, "y") + "\"/>";
    return tmx.substr(0, start) + instance + tmx.substr(end);
}

// A template of person p the way Tiled saves one, with its own tileset and
// a property of the user's.
std::string xmlTemplate(char person, const std::string& more = "") {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n"
               " <tileset firstgid=\"1\" source=\"../persons.tsx\"/>\n"
               " <object name=\"") +
           person + "\" type=\"person\" gid=\"2\" width=\"50\" height=\"61\"" + more +
           ">\n  <properties>\n   <property name=\"mood\" value=\"calm\"/>\n  </properties>\n"
           " </object>\n</template>\n";
}

std::string jsonTemplate(char person) {
    return std::string(R"({ "type": "template",
  "tileset": { "firstgid": 1, "source": "persons.tsx" },
  "object": { "gid": 2, "height": 61, "id": 4, "name": ")") +
           person + R"(", "rotation": 0, "type": "person", "visible": true, "width": 50,
              "properties": [ { "name": "mood", "type": "string", "value": "calm" } ] } })";
}

TEST(TiledTemplates, PersonsPlacedFromTemplatesComeBackWhereTheyStand) {
    TDataFolder folder;
    exportWorld(shippedMapBytes());
    fs::create_directories("tiled/templates");
    fs::create_directories("shared");
    writeText("tiled/templates/person1.tx", xmlTemplate('1'));
    writeText("tiled/person2.tj", jsonTemplate('2'));
    writeText("shared/person3.tx", xmlTemplate('3'));
    std::string tmx = readText("tiled/map.tmx");
    tmx = fromTemplate(tmx, '1', "templates/person1.tx");
    tmx = fromTemplate(tmx, '2', "person2.tj");
    tmx = fromTemplate(tmx, '3', "../shared/person3.tx");
    writeText("tiled/placed.tmx", tmx);
    const std::vector<byte> shipped = shippedMapBytes();
    tool_result_T result;
    EXPECT_EQ(importedMap("tiled/placed.tmx", &result), shipped) << result.err;
    EXPECT_EQ(result.err, "");

    // Saved again by Tiled, in both forms, and with the templates undone
    // by Tiled itself: the same persons in the same cells.
    ASSERT_EQ(runTiledProgram("tiled", {"--export-map", "tmx", "tiled/placed.tmx", "tiled/resaved.tmx"}), 0);
    ASSERT_EQ(runTiledProgram("tiled", {"--export-map", "json", "tiled/placed.tmx", "tiled/resaved.tmj"}), 0);
    ASSERT_EQ(runTiledProgram("tiled", {"--export-map", "json", "--detach-templates", "tiled/placed.tmx",
                                        "tiled/detached.tmj"}),
              0);
    EXPECT_NE(readText("tiled/resaved.tmx").find("template=\"../shared/person3.tx\""), std::string::npos);
    EXPECT_NE(readText("tiled/resaved.tmj").find("\"template\":\"person2.tj\""), std::string::npos);
    EXPECT_EQ(readText("tiled/detached.tmj").find("template"), std::string::npos);
    for (const char* saved : {"tiled/resaved.tmx", "tiled/resaved.tmj", "tiled/detached.tmj"})
        EXPECT_EQ(importedMap(saved, &result), shipped) << saved << "\n" << result.err;
}

TEST(TiledTemplates, TheObjectsOwnFieldsWinOverItsTemplates) {
    TDataFolder folder;
    exportWorld(shippedMapBytes());
    // A template of person 2 far off, at the map's corner, placed where
    // person 3 stands and named 3 there: person 3 in its own cell.
    writeText("tiled/person2.tx", xmlTemplate('2', " x=\"0\" y=\"0\""));
    std::string tmx = readText("tiled/map.tmx");
    tmx = fromTemplate(tmx, '3', "person2.tx", " name=\"3\"");
    writeText("tiled/own.tmx", tmx);
    tool_result_T result;
    EXPECT_EQ(importedMap("tiled/own.tmx", &result), shippedMapBytes()) << result.err;

    // Without a position of its own the object stands where its template says.
    const std::size_t at = tmx.find("template=\"person2.tx\"");
    const std::size_t x = tmx.find(" x=\"", at);
    tmx.erase(x, tmx.find("/>", x) - x);
    writeText("tiled/corner.tmx", tmx);
    std::vector<byte> cornered = shippedMapBytes();
    for (int y = 0; y < 100; y++)
        for (int x_cell = 0; x_cell < 100; x_cell++)
            if (cellOf(cornered, x_cell, y, 2) == 3) cellOf(cornered, x_cell, y, 2) = 0;
    cellOf(cornered, 99, 0, 2) = 3;  // Tiled's (0, 0) is the map's x 99, y 0
    EXPECT_EQ(importedMap("tiled/corner.tmx", &result), cornered) << result.err;
}

struct template_refusal_T {
    const char* source;    // the template's name in the map
    const char* contents;  // written at tiled/<source> first, unless empty
    const char* said;
};

TEST(TiledTemplates, ATemplateThatCannotBeReadIsRefusedByName) {
    TDataFolder folder;
    exportWorld(shippedMapBytes());
    const std::string tmx = readText("tiled/map.tmx");
    fs::create_directories("tiled/folder.tx");
    ASSERT_EQ(::mkfifo("tiled/pipe.tx", 0600), 0);
    const std::string huge = "<template><object name=\"2\"/>" + std::string(300000, ' ') + "</template>";
    const template_refusal_T cases[] = {
        {"", "", "the template \"\" is empty"},
        {"/etc/hostname", "", "the template \"/etc/hostname\" is an absolute path"},
        {"file:///etc/passwd", "", "the template \"file:///etc/passwd\" is a URL, a drive or a resource"},
        {"C:\\person.tx", "", "the template \"C:\\person.tx\" is a URL, a drive or a resource"},
        {"missing.tx", "", "its template \"missing.tx\" cannot be read: cannot open tiled/missing.tx"},
        {"folder.tx", "",
         "its template \"folder.tx\" cannot be read: cannot read tiled/folder.tx: it is a folder"},
        {"pipe.tx", "", "cannot read tiled/pipe.tx: it is a named pipe"},
        {"huge.tx", huge.c_str(), "tiled/huge.tx is 300039 bytes; a Tiled template is at most 262144"},
        {"broken.tx", "<template><object name=\"2\">", "tiled/broken.tx is no well-formed XML: line 1"},
        {"tileset.tx", "<tileset name=\"persons\"/>", "tiled/tileset.tx is XML but no Tiled template"},
        {"empty.tx", "<template/>", "tiled/empty.tx is a Tiled template without its <object>"},
        {"broken.tj", "{\"type\": \"template\", \"object\": {", "tiled/broken.tj is no well-formed JSON"},
        {"map.tj", "{\"type\": \"map\", \"object\": {}}", "tiled/map.tj is JSON but no Tiled template"},
    };
    for (const template_refusal_T& c : cases) {
        if (*c.contents != '\0') writeText(std::string("tiled/") + c.source, c.contents);
        writeText("tiled/bad.tmx", fromTemplate(tmx, '2', c.source));
        fs::remove_all("back");
        tool_result_T result;
        EXPECT_TRUE(importedMap("tiled/bad.tmx", &result).empty()) << c.source;
        EXPECT_EQ(result.status, 1) << c.source;
        EXPECT_EQ(result.err.find("isotool: tiled/bad.tmx: "), 0U) << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << c.source << "\n" << result.err;
    }

    // The JSON map's own path too; its text may hold what XML cannot.
    ASSERT_EQ(runTiledProgram("tiled", {"--export-map", "json", "tiled/map.tmx", "tiled/map.tmj"}), 0);
    const std::string tmj = readText("tiled/map.tmj");
    const std::size_t named = tmj.find("\"name\":\"2\"");
    ASSERT_NE(named, std::string::npos);
    writeText("tiled/bad.tmj",
              tmj.substr(0, named) + R"("template":"person.tx\u0000/etc/passwd", )" + tmj.substr(named));
    tool_result_T result;
    EXPECT_TRUE(importedMap("tiled/bad.tmj", &result).empty());
    EXPECT_NE(result.err.find("the template \"person.tx\\x00/etc/passwd\" holds a control character"),
              std::string::npos)
        << result.err;

    // Each template is read once, however many objects name it...
    writeText("tiled/person2.tx", xmlTemplate('2'));
    std::string reused;
    for (int i = 0; i < 3000; i++) reused += "<object template=\"person2.tx\" name=\"x\" x=\"0\" y=\"0\"/>";
    const std::string layer = "<objectgroup id=\"3\" name=\"persons\">";
    writeText("tiled/reused.tmx", replaced(tmx, layer, layer + reused));
    EXPECT_EQ(importedMap("tiled/reused.tmx", &result), shippedMapBytes()) << result.err;
    // ... and a map names no more than 64.
    std::string many;
    for (int i = 1; i <= 65; i++) {
        std::string path;
        for (int k = 0; k < i; k++) path += "./";
        many += "<object template=\"" + path + "person2.tx\"/>";
    }
    writeText("tiled/many.tmx", replaced(tmx, layer, layer + many));
    EXPECT_TRUE(importedMap("tiled/many.tmx", &result).empty());
    EXPECT_NE(result.err.find("tiled/many.tmx names more than 64 templates"), std::string::npos)
        << result.err;
}

}  // namespace
