#include "tools/isotool/files.h"
#include "tools/isotool/tiled/tiled_import.h"
#include "tools/isotool/tool.h"

#include <cctype>

namespace {

bool looksLikeXml(const std::string& text) {
    std::size_t first = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // a byte order mark
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) first++;
    return first < text.size() && text[first] == '<';
}

}  // namespace

tiled_import_T importTiledFile(const std::string& path) {
    const std::vector<byte> bytes = readWholeFile(path, LARGEST_TILED_FILE, "a Tiled map isotool reads");
    const std::string text(bytes.begin(), bytes.end());
    // External tilesets lie where the map names them, relative to its folder.
    const tileset_reader_T tilesets = [&path](const std::string& source) {
        const std::string where =
            !source.empty() && source[0] == '/' ? source : joinPath(parentFolder(path), source);
        return tilesetNameOfText(readTextFile(where), where);
    };
    const tiled_document_T document =
        looksLikeXml(text) ? readTmx(text, path, tilesets) : readTmj(text, path, tilesets);
    return mapOfDocument(document);
}
