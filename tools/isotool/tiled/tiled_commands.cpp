// isotool tiled-export DATA_DIR OUT_DIR: the world in DATA_DIR (_TAMO.DAT
// and MAP.DAT) as a Tiled map, OUT_DIR/map.tmx, with its tilesets and their
// pictures beside it.
// isotool tiled-import MAP.tmx|MAP.tmj|MAP.json OUT_DIR: the map Tiled saved,
// back to OUT_DIR/MAP.DAT, byte for byte what the export was made from
// where nothing was painted.
#include "tools/isotool/tiled/tiled_commands.h"

#include "tools/isotool/files.h"
#include "tools/isotool/folder_update.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/map_check.h"
#include "tools/isotool/tiled/tiled_export.h"
#include "tools/isotool/tiled/tiled_import.h"

#include "world/map.h"

#include <algorithm>

int tiledExportCommand(const arguments_T& arguments) {
    if (arguments.size() != 2) failUsage("tiled-export takes a world's folder and an output folder");
    const std::string& world = arguments[0];
    const std::string map_path = joinPath(world, "MAP.DAT");
    const graphic_file_T graphics = readSoundGraphicData(joinPath(world, "_TAMO.DAT"));
    const input_bytes_T map_file = readMapFile(map_path);
    if (map_file.size > MAP_FILE_SIZE) {
        warn(map_path + ": the " + std::to_string(map_file.size - MAP_FILE_SIZE) +
             " bytes after the first 30000 are never read and are not exported");
    }
    const std::vector<output_file_T> files = tiledExportFiles(graphics, map_file.bytes);
    writeFilesTogether(arguments[1], files, Efolder_may_be_made, true);
    // The map first: it is what Tiled opens.
    std::vector<std::string> paths = pathsOf(arguments[1], files);
    std::rotate(paths.begin(), paths.end() - 1, paths.end());
    reportWritten(paths);
    return EXIT_SOUND;
}

int tiledImportCommand(const arguments_T& arguments) {
    if (arguments.size() != 2)
        failUsage("tiled-import takes a Tiled map (.tmx, .tmj, .json) and an output folder");
    const tiled_import_T imported = importTiledFile(arguments[0]);
    for (const std::string& warning : imported.warnings) warn(warning);
    writeFilesTogether(arguments[1], {{"MAP.DAT", imported.map}}, Efolder_may_be_made, false);
    reportWritten({joinPath(arguments[1], "MAP.DAT")});
    return EXIT_SOUND;
}
