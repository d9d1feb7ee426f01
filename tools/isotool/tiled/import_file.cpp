#include "tools/isotool/files.h"
#include "tools/isotool/tiled/tiled_import.h"
#include "tools/isotool/tool.h"

#include <cctype>
#include <map>
#include <memory>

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

// Each template once, however many objects name it, and no more of them
// than MOST_TEMPLATES.
struct template_files_T {
    std::string map_path;
    std::map<std::string, tiled_object_fields_T> read;

    tiled_object_fields_T operator()(const std::string& source) {
        const auto known = read.find(source);
        if (known != read.end()) return known->second;
        if (read.size() == MOST_TEMPLATES) {
            failData(map_path + " names more than " + std::to_string(MOST_TEMPLATES) +
                     " templates; isotool reads at most that many");
        }
        const std::string where = templatePath(map_path, source);
        try {
            const std::vector<byte> bytes = readWholeFile(where, LARGEST_TEMPLATE_FILE, "a Tiled template");
            return read[source] = templateObjectOfText(std::string(bytes.begin(), bytes.end()), where);
        } catch (const tool_failure_T& failure) {
            failData(map_path + ": its template \"" + source + "\" cannot be read: " + failure.message);
        }
    }
};

// Each tileset file once, however often the map names it, and no more of
// them than MOST_TILESET_FILES: a map of 4 MiB names a tileset of 1 MiB
// some 90,000 times.
struct tileset_files_T {
    std::string map_path;
    std::map<std::string, std::string> read;

    std::string operator()(const std::string& source) {
        const auto known = read.find(source);
        if (known != read.end()) return known->second;
        if (read.size() == MOST_TILESET_FILES) {
            failData(map_path + " names more than " + std::to_string(MOST_TILESET_FILES) +
                     " tileset files; isotool reads at most that many");
        }
        // External tilesets lie where the map names them, relative to its folder.
        const std::string where =
            !source.empty() && source[0] == '/' ? source : joinPath(parentFolder(map_path), source);
        return read[source] = tilesetNameOfText(readTextFile(where), where);
    }
};

}  // namespace

tiled_import_T importTiledFile(const std::string& path) {
    const std::vector<byte> bytes = readWholeFile(path, LARGEST_TILED_FILE, "a Tiled map isotool reads");
    const std::string text(bytes.begin(), bytes.end());
    tiled_files_T files;
    const auto tilesets = std::make_shared<tileset_files_T>(tileset_files_T{path, {}});
    files.tileset = [tilesets](const std::string& source) { return (*tilesets)(source); };
    const auto templates = std::make_shared<template_files_T>(template_files_T{path, {}});
    files.object_template = [templates](const std::string& source) { return (*templates)(source); };
    const tiled_document_T document =
        looksLikeXml(text) ? readTmx(text, path, files) : readTmj(text, path, files);
    return mapOfDocument(document);
}
