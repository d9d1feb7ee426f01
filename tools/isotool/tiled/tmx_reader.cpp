// The XML form of a Tiled map (.tmx) and of a tileset (.tsx), read with
// pugixml. Layers may come in any order and inside groups; layer data may
// be CSV, base64 (plain, zlib, gzip, zstd) or one <tile> element per cell.
#include "tools/isotool/tiled/layer_data.h"
#include "tools/isotool/tiled/tiled_document.h"
#include "tools/isotool/tiled/tiled_layout.h"
#include "tools/isotool/tool.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

// Parses the text and throws through failData on malformed XML, so callers always receive a parsed
// document. pugixml parses its own copy of the buffer, which means the document does not depend on
// the text staying alive.
pugi::xml_document parsedXml(const std::string& text, const std::string& name) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        // The offset is clamped to the text's size so that the iterator built from it below cannot
        // pass the end.
        const std::size_t offset =
            std::min<std::size_t>(static_cast<std::size_t>(result.offset), text.size());
        const auto line =
            1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
        failData(name + " is no well-formed XML: line " + std::to_string(line) + ": " + result.description());
    }
    return document;
}

// Reads a non-negative whole number. A missing attribute counts as 0, which is how a map without
// "infinite" passes as a fixed one; an attribute that is present but empty, signed or fractional
// is refused.
long number(const pugi::xml_node& node, const char* attribute, const std::string& name) {
    const pugi::xml_attribute value = node.attribute(attribute);
    if (!value) return 0;
    const std::string text = value.value();
    // Nine digits at most keep the value at or below 999999999, which fits even a 32-bit long, so
    // std::stol cannot overflow.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        failData(name + ": " + node.name() + "'s " + attribute + " is \"" + text.substr(0, 20) +
                 "\", not a whole number");
    }
    return std::stol(text);
}

// Collects the properties in document order and keeps duplicates. Without a <properties> child
// pugixml returns a null node with no children, so the list is simply empty.
tiled_properties_T propertiesOf(const pugi::xml_node& node) {
    tiled_properties_T properties;
    for (const pugi::xml_node& property : node.child("properties").children("property")) {
        // A string with line breaks is kept as the element's text.
        const pugi::xml_attribute value = property.attribute("value");
        // The test is for the attribute's presence, so value="" gives an empty string and does not
        // fall back to the element's text.
        properties.push_back(
            {property.attribute("name").value(), value ? value.value() : property.text().get()});
    }
    return properties;
}

// Sets only the fields whose attributes are present. The unset ones must stay distinguishable from
// 0 or "", because objectLayer passes them to withTemplate together with the template's own
// fields.
tiled_object_fields_T fieldsOf(const pugi::xml_node& object) {
    tiled_object_fields_T fields;
    if (const pugi::xml_attribute name = object.attribute("name")) fields.name = name.value();
    if (const pugi::xml_attribute x = object.attribute("x")) fields.x = x.as_double();
    if (const pugi::xml_attribute y = object.attribute("y")) fields.y = y.as_double();
    return fields;
}

// Walks the layer tree and appends what it finds to the document. It holds references only, so it
// must not outlive the name, document and template reader it is built from; readTmx uses it as a
// temporary.
struct tmx_reader_T {
    const std::string& name;
    tiled_document_T& document;
    const template_reader_T& templates;

    std::string layerName(const pugi::xml_node& layer) const {
        return name + ": layer \"" + std::string(layer.attribute("name").value()) + "\"";
    }

    std::vector<std::uint32_t> tileElements(const pugi::xml_node& data, const std::string& layer) const {
        std::vector<std::uint32_t> gids;
        gids.reserve(TILED_CELLS);
        for (const pugi::xml_node& tile : data.children("tile")) {
            // Checked before each push, so reading stops at the first surplus element and the list
            // never outgrows its reservation.
            if (gids.size() == TILED_CELLS)
                failData(layer + " holds more than the 10000 tiles of a 100 x 100 layer");
            const pugi::xml_attribute gid = tile.attribute("gid");
            // A <tile> without a gid is an empty cell and still takes its place, since position
            // alone decides which cell an element belongs to. Error messages count tiles from 1.
            gids.push_back(gid ? gidOfText(gid.value(), layer + "'s tile " + std::to_string(gids.size() + 1))
                               : 0);
        }
        if (gids.size() != TILED_CELLS) {
            failData(layer + " holds " + std::to_string(gids.size()) +
                     " tiles; a 100 x 100 layer holds 10000");
        }
        return gids;
    }

    void tileLayer(const pugi::xml_node& layer) {
        const std::string what = layerName(layer);
        const pugi::xml_node data = layer.child("data");
        if (!data) failData(what + " has no data");
        if (data.child("chunk"))
            failData(what + " is stored in chunks, as in an infinite map; isotool reads fixed maps");
        const std::string encoding = data.attribute("encoding").value();
        tiled_tile_layer_T read{layer.attribute("name").value(), {}, propertiesOf(layer)};
        // Without an encoding attribute the cells are <tile> elements; with one, the element's
        // text is handed on together with the compression name, which is empty when the attribute
        // is absent.
        read.gids = encoding.empty()
                        ? tileElements(data, what)
                        : unpackLayerData(data.text().get(), encoding, data.attribute("compression").value(),
                                          TILED_CELLS, what);
        // The layer joins the document only once its cells are decoded, as each failure above
        // throws first.
        document.tile_layers.push_back(std::move(read));
    }

    void objectLayer(const pugi::xml_node& layer) {
        tiled_object_layer_T read{layer.attribute("name").value(), {}, propertiesOf(layer)};
        for (const pugi::xml_node& object : layer.children("object")) {
            tiled_object_fields_T fields = fieldsOf(object);
            // The object's own fields go in first and the template's second. Defaults may be
            // filled in only after this step, or a missing x would already look like a real 0.
            if (const pugi::xml_attribute source = object.attribute("template"))
                fields = withTemplate(fields, templates(source.value()));
            read.objects.push_back({fields.name.value_or(""), fields.x.value_or(0), fields.y.value_or(0)});
        }
        document.object_layers.push_back(std::move(read));
    }

    // Groups are flattened: their layers land in the same lists as top-level ones, in document
    // order. Elements of other kinds, such as <tileset> and <properties>, are passed over here.
    void layers(const pugi::xml_node& parent, int depth) {
        // The map element is depth 0 and each group adds 1. The limit bounds the recursion, so a
        // deeply nested file ends in a message and not in an exhausted stack.
        if (depth > DEEPEST_GROUP)
            failData(name + ": groups nest deeper than " + std::to_string(DEEPEST_GROUP));
        for (const pugi::xml_node& child : parent.children()) {
            const std::string kind = child.name();
            if (kind == "layer") tileLayer(child);
            else if (kind == "objectgroup") objectLayer(child);
            else if (kind == "group") layers(child, depth + 1);
            else if (kind == "imagelayer")
                document.other_layers.push_back("image layer \"" +
                                                std::string(child.attribute("name").value()) + "\"");
        }
    }
};

}  // namespace

tiled_document_T readTmx(const std::string& text, const std::string& name, const tiled_files_T& files) {
    // The document must stay in scope while root and the nodes below it are used, because pugixml
    // nodes are only handles into it.
    const pugi::xml_document xml = parsedXml(text, name);
    const pugi::xml_node root = xml.child("map");
    if (!root) failData(name + " is XML but no Tiled map (its first element is not <map>)");
    tiled_frame_T frame{root.attribute("orientation").value(), number(root, "width", name),
                        number(root, "height", name),          number(root, "tilewidth", name),
                        number(root, "tileheight", name),      number(root, "infinite", name) != 0};
    // The frame is checked before tilesets and layers, so a map refused here costs no reading of
    // tileset or template files.
    refuseOtherFrame(frame, name);
    tiled_document_T document;
    document.name = name;
    document.properties = propertiesOf(root);
    for (const pugi::xml_node& tileset : root.children("tileset")) {
        const std::uint32_t first =
            gidOfText(tileset.attribute("firstgid").value(), name + ": a tileset's firstgid");
        const pugi::xml_attribute source = tileset.attribute("source");
        // A tileset with a source is named by looking up that external file; an embedded one
        // carries its name in the map itself.
        document.tilesets.push_back(
            {first, source ? files.tileset(source.value()) : tileset.attribute("name").value()});
    }
    tmx_reader_T{name, document, files.object_template}.layers(root, 0);
    return document;
}

std::string tilesetNameOfXml(const std::string& text, const std::string& name) {
    const pugi::xml_document xml = parsedXml(text, name);
    const pugi::xml_node root = xml.child("tileset");
    if (!root) failData(name + " is XML but no Tiled tileset (its first element is not <tileset>)");
    return root.attribute("name").value();
}

// Returns the template object's fields with absent ones left unset, in the same form fieldsOf
// gives for an object in a map.
tiled_object_fields_T templateObjectOfXml(const std::string& text, const std::string& name) {
    const pugi::xml_document xml = parsedXml(text, name);
    const pugi::xml_node root = xml.child("template");
    if (!root) failData(name + " is XML but no Tiled template (its first element is not <template>)");
    const pugi::xml_node object = root.child("object");
    if (!object) failData(name + " is a Tiled template without its <object>");
    return fieldsOf(object);
}
