// The files a map names, read by their first character: '{' JSON, else XML.
#include "tools/isotool/tiled/tiled_document.h"

#include <cctype>

namespace {

// Empty or blank text counts as not JSON, so it goes to the XML reader, which then has to deal
// with it.
bool looksLikeJson(const std::string& text) {
    std::size_t first = 0;
    // The mark's three bytes have to be stepped over first, or they would hide the brace behind
    // them.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) first = 3;  // a byte order mark
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) first++;
    return first < text.size() && text[first] == '{';
}

}  // namespace

std::string tilesetNameOfText(const std::string& text, const std::string& name) {
    return looksLikeJson(text) ? tilesetNameOfJson(text, name) : tilesetNameOfXml(text, name);
}

tiled_object_fields_T templateObjectOfText(const std::string& text, const std::string& name) {
    return looksLikeJson(text) ? templateObjectOfJson(text, name) : templateObjectOfXml(text, name);
}

tiled_object_fields_T withTemplate(const tiled_object_fields_T& own, const tiled_object_fields_T& from) {
    // The test is whether a field was given, not its value: an object's own 0, empty name or NaN
    // still wins over the template.
    return {own.name ? own.name : from.name, own.x ? own.x : from.x, own.y ? own.y : from.y};
}
