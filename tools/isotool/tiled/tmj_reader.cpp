// The JSON form of a Tiled map (.tmj, .json) and of a tileset (.tsj), read
// with nlohmann-json. Layers may come in any order and inside groups; layer
// data may be an array of ids or base64 (plain, zlib, gzip, zstd).
#include "tools/isotool/tiled/layer_data.h"
#include "tools/isotool/tiled/tiled_document.h"
#include "tools/isotool/tiled/tiled_layout.h"
#include "tools/isotool/tool.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using json = nlohmann::json;

// The library reports bad input by throwing; catching it here turns that into the tool's own data
// error with the file's name in it.
json parsedJson(const std::string& text, const std::string& name) {
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: ..."
        std::string why = error.what();
        // Drops the library's bracketed tag, with 2 for the length of "] ". A message of another
        // form is kept whole.
        const std::size_t bracket = why.find("] ");
        if (why.rfind("[json.", 0) == 0 && bracket != std::string::npos) why = why.substr(bracket + 2);
        failData(name + " is no well-formed JSON: " + why);
    }
}

// The pointer leads into the caller's object and lasts only as long as that does. A value that is
// no object has no members, so callers may ask without testing the type first; a member holding
// JSON null is still found.
const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A missing member and a null one both give the empty string; a value of another type fails
// instead of being converted.
std::string text(const json& object, const char* key, const std::string& what) {
    const json* value = member(object, key);
    if (value == nullptr || value->is_null()) return "";
    if (!value->is_string()) failData(what + ": \"" + key + "\" is no text");
    return value->get<std::string>();
}

// A missing member gives 0, which the frame check refuses as a size and which reads as "not
// infinite" for that flag. Negative numbers and fractions, 100.0 among them, are not unsigned and
// fail; the upper bound keeps the cast within a 32-bit long.
long whole(const json& object, const char* key, const std::string& what) {
    const json* value = member(object, key);
    if (value == nullptr) return 0;
    if (value->is_number_unsigned() && value->get<std::uint64_t>() < 1000000000U) {
        return static_cast<long>(value->get<std::uint64_t>());
    }
    // Lets a true or false member, such as "infinite", pass through the same function as the
    // sizes.
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    failData(what + ": \"" + key + "\" is " + value->dump().substr(0, 20) + ", not a whole number");
}

// Anything but a number becomes NaN rather than an error here, so a bad coordinate stays distinct
// from a real 0.
double coordinate(const json& object, const char* key) {
    const json* value = member(object, key);
    return value != nullptr && value->is_number() ? value->get<double>() : std::nan("");
}

// Returns a reference in every case: to the member itself, or to one shared empty array, so
// callers can loop without a test. The object passed in must outlive the loop.
const json& array(const json& object, const char* key, const std::string& what) {
    static const json none = json::array();
    const json* value = member(object, key);
    if (value == nullptr || value->is_null()) return none;
    if (!value->is_array()) failData(what + ": \"" + key + "\" is no array");
    return *value;
}

tiled_properties_T propertiesOf(const json& object, const std::string& what) {
    tiled_properties_T properties;
    for (const json& property : array(object, "properties", what)) {
        const json* value = member(property, "value");
        std::string shown;
        // dump would put quotes around a string, so strings are taken as they are; a number or
        // boolean becomes its JSON text, such as 12 or true.
        if (value != nullptr) shown = value->is_string() ? value->get<std::string>() : value->dump();
        properties.push_back({text(property, "name", what + "'s property"), shown});
    }
    return properties;
}

// A field left out stays empty so that withTemplate can fill it. A null name counts as left out,
// but a null x or y counts as given and becomes NaN, which a template does not replace.
tiled_object_fields_T fieldsOf(const json& object, const std::string& what) {
    tiled_object_fields_T fields;
    const json* name = member(object, "name");
    if (name != nullptr && !name->is_null()) fields.name = text(object, "name", what);
    const json* x = member(object, "x");
    if (x != nullptr) fields.x = coordinate(object, "x");
    const json* y = member(object, "y");
    if (y != nullptr) fields.y = coordinate(object, "y");
    return fields;
}

// Walks the layer tree and appends what it finds to the document. It holds references only, so the
// name, the document and the template reader must outlive it.
struct tmj_reader_T {
    const std::string& name;
    tiled_document_T& document;
    const template_reader_T& templates;

    std::vector<std::uint32_t> idArray(const json& data, const std::string& layer) const {
        // The count must be exact, since a cell is found by its place in the list alone.
        if (data.size() != TILED_CELLS) {
            failData(layer + " holds " + std::to_string(data.size()) +
                     " tiles; a 100 x 100 layer holds 10000");
        }
        std::vector<std::uint32_t> gids;
        gids.reserve(TILED_CELLS);
        for (const json& gid : data) {
            // Ids may use all 32 bits because the flip bits sit at the top, and they are kept
            // here. The message counts tiles from 1: with 41 ids read, the bad one is tile 42.
            if (!gid.is_number_unsigned() || gid.get<std::uint64_t>() > UINT32_MAX) {
                failData(layer + "'s tile " + std::to_string(gids.size() + 1) + " is " +
                         gid.dump().substr(0, 20) + ", not a tile id");
            }
            gids.push_back(static_cast<std::uint32_t>(gid.get<std::uint64_t>()));
        }
        return gids;
    }

    void tileLayer(const json& layer, const std::string& layer_name) {
        const std::string what = name + ": layer \"" + layer_name + "\"";
        if (member(layer, "chunks") != nullptr) {
            failData(what + " is stored in chunks, as in an infinite map; isotool reads fixed maps");
        }
        // Only a missing member is caught here; a null "data" falls through to the last branch
        // below.
        const json* data = member(layer, "data");
        if (data == nullptr) failData(what + " has no data");
        tiled_tile_layer_T read{layer_name, {}, propertiesOf(layer, what)};
        if (data->is_array()) {
            read.gids = idArray(*data, what);
        } else if (data->is_string()) {
            // Text without a named encoding is taken as base64, since plain ids come as an array
            // in JSON.
            const std::string encoding = text(layer, "encoding", what);
            read.gids = unpackLayerData(data->get<std::string>(), encoding.empty() ? "base64" : encoding,
                                        text(layer, "compression", what), TILED_CELLS, what);
        } else {
            failData(what + "'s data is neither an array nor text");
        }
        document.tile_layers.push_back(std::move(read));
    }

    void objectLayer(const json& layer, const std::string& layer_name) {
        const std::string what = name + ": layer \"" + layer_name + "\"";
        tiled_object_layer_T read{layer_name, {}, propertiesOf(layer, what)};
        for (const json& object : array(layer, "objects", what)) {
            tiled_object_fields_T fields = fieldsOf(object, what + "'s object");
            const std::string source = text(object, "template", what + "'s object");
            // The template is read whenever one is named, even if the object gives every field
            // itself; the object's own fields win.
            if (!source.empty()) fields = withTemplate(fields, templates(source));
            // A coordinate that neither the object nor its template gives becomes NaN, because 0
            // would be a real position on the map.
            read.objects.push_back(
                {fields.name.value_or(""), fields.x.value_or(std::nan("")), fields.y.value_or(std::nan(""))});
        }
        document.object_layers.push_back(std::move(read));
    }

    // Flattens groups: their layers land in the document's lists in file order, while a group's
    // own name and properties are dropped. The root is depth 0, so 32 nested groups are read and a
    // 33rd fails, which bounds the recursion.
    void layers(const json& parent, int depth) {
        if (depth > DEEPEST_GROUP)
            failData(name + ": groups nest deeper than " + std::to_string(DEEPEST_GROUP));
        for (const json& layer : array(parent, "layers", name)) {
            const std::string type = text(layer, "type", name + ": a layer");
            const std::string layer_name = text(layer, "name", name + ": a layer");
            if (type == "tilelayer") tileLayer(layer, layer_name);
            else if (type == "objectgroup") objectLayer(layer, layer_name);
            else if (type == "group") layers(layer, depth + 1);
            else document.other_layers.push_back(type + " \"" + layer_name + "\"");
        }
    }
};

}  // namespace

tiled_document_T readTmj(const std::string& json_text, const std::string& name, const tiled_files_T& files) {
    const json root = parsedJson(json_text, name);
    if (!root.is_object() || text(root, "type", name) != "map") {
        failData(name + " is JSON but no Tiled map (it has no \"type\": \"map\")");
    }
    tiled_frame_T frame{text(root, "orientation", name), whole(root, "width", name),
                        whole(root, "height", name),     whole(root, "tilewidth", name),
                        whole(root, "tileheight", name), whole(root, "infinite", name) != 0};
    // This comes before the tilesets and layers so that a map of the wrong shape fails before
    // external files are read or layer data is unpacked.
    refuseOtherFrame(frame, name);
    tiled_document_T document;
    document.name = name;
    document.properties = propertiesOf(root, name);
    for (const json& tileset : array(root, "tilesets", name)) {
        const std::string what = name + ": a tileset";
        const json* first = member(tileset, "firstgid");
        // The type is tested before the value is fetched, and the bound keeps the cast to 32 bits
        // from cutting the id short.
        if (first == nullptr || !first->is_number_unsigned() || first->get<std::uint64_t>() > UINT32_MAX) {
            failData(what + " has no firstgid");
        }
        const std::string source = text(tileset, "source", what);
        // A tileset with a "source" takes its name from that file, and a "name" beside it is
        // ignored; an embedded one gives its own. File order is kept.
        document.tilesets.push_back({static_cast<std::uint32_t>(first->get<std::uint64_t>()),
                                     source.empty() ? text(tileset, "name", what) : files.tileset(source)});
    }
    // The reader lives just for this call, which fills the document through its reference.
    tmj_reader_T{name, document, files.object_template}.layers(root, 0);
    return document;
}

std::string tilesetNameOfJson(const std::string& json_text, const std::string& name) {
    const json root = parsedJson(json_text, name);
    if (!root.is_object()) failData(name + " is JSON but no Tiled tileset");
    // A tileset without a name gives the empty string here, not an error.
    return text(root, "name", name);
}

tiled_object_fields_T templateObjectOfJson(const std::string& json_text, const std::string& name) {
    const json root = parsedJson(json_text, name);
    const json* object = member(root, "object");
    // A root that is no object has no "object" member, so it fails on the first test.
    if (object == nullptr || !object->is_object() || text(root, "type", name) != "template")
        failData(name +
                 " is JSON but no Tiled template (it has no \"type\": \"template\" with an \"object\")");
    // A "template" member inside this object is not followed, so templates do not chain.
    return fieldsOf(*object, name + "'s object");
}
