/*
 * Takes one fuzz input through the whole Tiled import: bytes to text, text to document, document
 * to map. The reader gets its tilesets and templates through the two callbacks, which answer from
 * memory.
 */
#include "fuzz/tiled_fuzz.h"

#include "fuzz/fuzz_support.h"
#include "tools/isotool/tiled/tiled_import.h"
#include "tools/isotool/tool.h"
#include "world/map.h"

namespace {

// The export's tilesets; any other file the map names is missing.
std::string tilesetName(const std::string& source) {
    // The whole name must match: "ground.tsx" gives "ground", while "maps/ground.tsx" is refused.
    for (const char* name : {"ground", "heights", "persons"}) {
        if (source == std::string(name) + ".tsx") return name;
    }
    failData("cannot open " + source);
}

// Templates of persons 1 to 3, in both forms; any other is missing.
tiled_object_fields_T personTemplate(const std::string& source) {
    // "2.tj" matches on the second turn and gives an object named "2"; "4.tx" matches nothing and
    // ends in failData.
    for (char person = '1'; person <= '3'; person++) {
        const std::string name(1, person);
        if (source == name + ".tx")
            return templateObjectOfXml("<template><object name=\"" + name + "\"/></template>", source);
        if (source == name + ".tj") {
            return templateObjectOfJson(R"({"type": "template", "object": {"name": ")" + name + R"("}})",
                                        source);
        }
    }
    failData("cannot open " + source);
}

}  // namespace

void fuzzTiledMap(const std::uint8_t* data, std::size_t size, bool json) {
    // The size is passed because the input has no terminator and may hold zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tiled_files_T files{tilesetName, personTemplate};
    // Only tool_failure_T counts as a refusal; any other exception escapes and libFuzzer reports a
    // crash.
    try {
        const tiled_document_T document =
            json ? readTmj(text, "fuzz.tmj", files) : readTmx(text, "fuzz.tmx", files);
        const tiled_import_T imported = mapOfDocument(document);
        if (imported.map.size() != MAP_FILE_SIZE) fuzzFailure("an imported map is not 30000 bytes");
    } catch (const tool_failure_T& failure) {
        if (failure.message.empty()) fuzzFailure("a refusal without a message");
    }
}
