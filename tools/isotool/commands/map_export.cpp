// isotool map-export MAP.DAT DIR: a map file as the three readable grid
// sources of art/map (tiles.txt, heights.txt, persons.txt) in DIR, so that
// `isotool build` on DIR's parent gives the same 30000 bytes back. Edit
// them in any text editor.
#include "tools/isotool/art/map_source.h"
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/folder_update.h"
#include "tools/isotool/map_check.h"

int mapExportCommand(const arguments_T& arguments) {
    if (arguments.size() != 2) failUsage("map-export takes a map file and a folder");
    const std::string& source = arguments[0];
    const std::string& folder = arguments[1];
    const input_bytes_T input = readMapFile(source);
    const map_sources_T sources = mapSourceTexts(input.bytes, source);
    if (input.size > MAP_FILE_SIZE) {
        warn(source + ": the " + std::to_string(input.size - MAP_FILE_SIZE) +
             " bytes after the first 30000 are never read and are not exported");
    }
    const std::vector<output_file_T> files = {{"tiles.txt", bytesOfText(sources.tiles)},
                                              {"heights.txt", bytesOfText(sources.heights)},
                                              {"persons.txt", bytesOfText(sources.persons)}};
    writeFilesTogether(folder, files, Efolder_may_be_made, false);
    reportWritten(pathsOf(folder, files));
    return EXIT_SOUND;
}
