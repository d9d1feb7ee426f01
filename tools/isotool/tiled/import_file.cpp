#include "tools/isotool/files.h"
#include "tools/isotool/tiled/tiled_import.h"
#include "tools/isotool/tool.h"

#include <cctype>
#include <functional>
#include <map>

namespace {

bool looksLikeXml(const std::string& text) {
    std::size_t first = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // a byte order mark
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) first++;
    return first < text.size() && text[first] == '<';
}

// Where a template the map names lies: relative to the map's folder, as
// Tiled writes it (../ included). Anything else a map could name (an
// absolute path, a drive, a URL or a resource, which all hold a ':' or
// begin with a slash; a control character, a NUL that would cut the name
// short) is refused by the name it was given.
std::string templatePath(const std::string& map_path, const std::string& source) {
    const auto refuse = [&](const char* why) {
        failData(map_path + ": the template \"" + source.substr(0, 200) + "\" " + why +
                 "; isotool reads templates by paths relative to the map, as Tiled saves them");
    };
    if (source.empty()) refuse("is empty");
    if (source[0] == '/' || source[0] == '\\') refuse("is an absolute path");
    if (source.find(':') != std::string::npos)
        refuse("is a URL, a drive or a resource, not a file beside the map");
    for (char c : source) {
        if (static_cast<unsigned char>(c) < 0x20) refuse("holds a control character");
    }
    return joinPath(parentFolder(map_path), source);
}

// The files of one kind that a map names beside it, each read once however
// often the map names it (a map of 4 MiB names a tileset of 1 MiB some
// 90,000 times), and no more of them than `most`.
template <typename read_T>
struct named_files_T {
    const std::string& map_path;
    std::size_t most;
    const char* kind;  // the refusal's word for them: "templates"
    std::function<read_T(const std::string& source)> read_one;
    std::map<std::string, read_T> read;

    read_T operator()(const std::string& source) {
        const auto known = read.find(source);
        if (known != read.end()) return known->second;
        if (read.size() == most) {
            failData(map_path + " names more than " + std::to_string(most) + " " + kind +
                     "; isotool reads at most that many");
        }
        return read[source] = read_one(source);
    }
};

}  // namespace

tiled_import_T importTiledFile(const std::string& path) {
    const std::vector<byte> bytes = readWholeFile(path, LARGEST_TILED_FILE, "a Tiled map isotool reads");
    const std::string text(bytes.begin(), bytes.end());
    named_files_T<std::string> tilesets{
        path,
        MOST_TILESET_FILES,
        "tileset files",
        [&path](const std::string& source) {
            // External tilesets lie where the map names them, relative to its folder.
            const std::string where =
                !source.empty() && source[0] == '/' ? source : joinPath(parentFolder(path), source);
            return tilesetNameOfText(readTextFile(where), where);
        },
        {}};
    named_files_T<tiled_object_fields_T> templates{
        path,
        MOST_TEMPLATES,
        "templates",
        [&path](const std::string& source) {
            const std::string where = templatePath(path, source);
            try {
                const std::vector<byte> template_bytes =
                    readWholeFile(where, LARGEST_TEMPLATE_FILE, "a Tiled template");
                return templateObjectOfText(std::string(template_bytes.begin(), template_bytes.end()), where);
            } catch (const tool_failure_T& failure) {
                failData(path + ": its template \"" + source + "\" cannot be read: " + failure.message);
            }
        },
        {}};
    // The readers call these while this function runs.
    const tiled_files_T files{[&tilesets](const std::string& source) { return tilesets(source); },
                              [&templates](const std::string& source) { return templates(source); }};
    const tiled_document_T document =
        looksLikeXml(text) ? readTmx(text, path, files) : readTmj(text, path, files);
    return mapOfDocument(document);
}
