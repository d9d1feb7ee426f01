#include "tools/isotool/tiled/tiled_document.h"

#include <cctype>

std::string tilesetNameOfText(const std::string& text, const std::string& name) {
    std::size_t first = 0;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) first = 3;  // a byte order mark
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) first++;
    if (first < text.size() && text[first] == '{') return tilesetNameOfJson(text, name);
    return tilesetNameOfXml(text, name);
}
