// isotool: one command per file (commands/, tiled/); this one holds the
// usage text, picks the command and turns its failure into a message and
// an exit status.
#include "host/launch/launch.h"
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/printable_text.h"
#include "tools/isotool/tiled/tiled_commands.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

// The text of `isotool --help`, also shown after a usage error without a
// known command.
const char* const USAGE_TEXT =
    "usage: isotool COMMAND ARGUMENTS\n"
    "\n"
    "Converts, checks, renders and builds the engine's data files.\n"
    "\n"
    "  isotool export _TAMO.DAT DIR\n"
    "      Writes the palette (palette.png, palette.gpl) and every image as an\n"
    "      indexed PNG (tile-00.png .. tile-23.png, person-00.png .. person-23.png)\n"
    "      into DIR, with manifest.txt listing them in file order.\n"
    "  isotool import DIR _TAMO.DAT\n"
    "      The reverse: builds a graphic data file from DIR/manifest.txt and the\n"
    "      PNGs it names. Palette indices are kept where a picture's colour table\n"
    "      matches the palette; RGB and other forms are read by colour, each one\n"
    "      palette entry's, and a picture that leaves an index in doubt is refused.\n"
    "  isotool render MAP.DAT _TAMO.DAT OUT.png --at X,Y [--program isoview|isoedit]\n"
    "                 [--inset N]\n"
    "      Writes the 640 x 480 screen the program shows with its main character\n"
    "      on cell (X, Y), 0..99 each. --inset (0..4) is isoedit's view inset.\n"
    "  isotool check FILE...\n"
    "      Checks maps and graphic data files and explains every problem.\n"
    "  isotool map-overview MAP.DAT OUT.png [--tiles _TAMO.DAT]\n"
    "      Writes a top-down picture of the whole map, 6 x 6 pixels per cell,\n"
    "      coloured by tile (with --tiles, in the colours of those tile images).\n"
    "  isotool build ART_DIR OUT_DIR\n"
    "      Builds OUT_DIR/_TAMO.DAT from ART_DIR's palette.txt, tiles.txt and\n"
    "      persons/, and OUT_DIR/MAP.DAT from ART_DIR/map/, whichever it holds.\n"
    "      OUT_DIR must exist.\n"
    "  isotool map-export MAP.DAT DIR\n"
    "      Writes the map as text grids (tiles.txt, heights.txt, persons.txt) into\n"
    "      DIR; `isotool build` on DIR's parent folder gives the same map back.\n"
    "  isotool tiled-export DATA_DIR OUT_DIR\n"
    "      Writes the world in DATA_DIR (_TAMO.DAT, MAP.DAT) as an isometric Tiled\n"
    "      map, OUT_DIR/map.tmx, with its tilesets: ground, heights and persons.\n"
    "  isotool tiled-import MAP.tmx OUT_DIR\n"
    "      Writes OUT_DIR/MAP.DAT from a map Tiled saved (.tmx, or .tmj/.json);\n"
    "      where nothing was painted, the bytes tiled-export was made from.\n"
    "  isotool replay-check FILE [DATA_DIR] [--anyway] [--keys] [--frame PASS OUT.png]...\n"
    "      Plays a recording (--record) headless on DATA_DIR's _TAMO.DAT and\n"
    "      MAP.DAT (the current folder's) and reports every checkpoint; a\n"
    "      difference ends it with status 1. --anyway plays it on other data\n"
    "      files, --keys lists its keystrokes, --frame writes the screen of pass\n"
    "      PASS as a PNG.\n"
    "  isotool world-link DATA_DIR\n"
    "      Prints the web page's link to the world in DATA_DIR (#world=...): its\n"
    "      MAP.DAT, and its _TAMO.DAT unless that is the shipped one.\n"
    "  isotool world-unlink LINK OUT_DIR\n"
    "      Writes the world of a link (the address, or what follows #) into\n"
    "      OUT_DIR as MAP.DAT and _TAMO.DAT, byte for byte.\n"
    "\n"
    "Exit status: 0 done and sound, 1 a problem in the data, 2 bad usage.\n"
    "The formats and a worked example are in docs/DATA.md.\n";

// The lines of USAGE_TEXT about one command, shown after its usage errors.
std::string commandUsage(const std::string& command) {
    const std::string text = USAGE_TEXT;
    // The two leading spaces and the trailing one tie the match to a heading line and to the whole
    // name: "export" finds "  isotool export " and not the entries of map-export or tiled-export.
    const std::string start = "  isotool " + command + " ";
    const std::size_t from = text.find(start);
    // A command without a heading in USAGE_TEXT still gets an answer, the whole text.
    if (from == std::string::npos) return text;
    // A heading follows a newline and exactly two spaces, while the lines below it are indented
    // further, so the search stops at the next command even where an entry's own text mentions
    // isotool.
    std::size_t to = text.find("\n  isotool ", from + 1);
    // The last entry, world-unlink, has no heading after it and ends at the blank line before the
    // exit statuses.
    if (to == std::string::npos) to = text.find("\n\n", from);
    // `to` is on the newline that closes the entry; the + 1 keeps it, so the closing sentence
    // starts on a line of its own.
    return "usage:\n" + text.substr(from, to - from + 1) + "Run isotool --help for every command.\n";
}

// The name serves twice: dispatch compares it with argv[1] and commandUsage looks for it in
// USAGE_TEXT, so both spellings must agree. What run returns becomes the exit status; a command
// can also end by throwing tool_failure_T, which main catches.
struct command_T {
    const char* name;
    int (*run)(const arguments_T& arguments);
};

// A new command needs a row here and a heading in USAGE_TEXT. `chosen` points into this array,
// which lasts for the whole run.
const command_T COMMANDS[] = {
    {"export", exportCommand},
    {"import", importCommand},
    {"render", renderCommand},
    {"check", checkCommand},
    {"map-overview", overviewCommand},
    {"build", buildCommand},
    {"map-export", mapExportCommand},
    {"tiled-export", tiledExportCommand},
    {"tiled-import", tiledImportCommand},
    {"replay-check", replayCheckCommand},
    {"world-link", worldLinkCommand},
    {"world-unlink", worldUnlinkCommand},
};

// Read by main after an exception has left dispatch, so it has to outlive that call. It stays null
// when no command was given or none matched, and main then shows the whole USAGE_TEXT.
const command_T* chosen = nullptr;

// Gives back the status of the command, or of a help or version request. It relies on failUsage
// not returning: argv[1] is read right after the first call, and the last call ends the function
// without a return statement.
int dispatch(int argc, char** argv) {
    if (argc < 2) failUsage("no command given");
    const std::string name = argv[1];
    // Help that was asked for goes to stdout with a sound status; after a usage error main sends
    // the same text to stderr.
    if (name == "--help" || name == "-h" || name == "help") {
        std::fputs(USAGE_TEXT, stdout);
        return EXIT_SOUND;
    }
    if (name == "--version") {
        std::printf("isotool %s\n", programVersion());
        return EXIT_SOUND;
    }
    for (const command_T& command : COMMANDS) {
        if (name == command.name) {
            // Set before the command runs, so that a usage error thrown inside it is shown with
            // its own usage lines.
            chosen = &command;
            // For `isotool check a.dat b.dat` argc is 4 and the command gets the two file names;
            // with argc 2 the range is empty.
            return command.run(arguments_T(argv + 2, argv + argc));
        }
    }
    failUsage("no command \"" + name + "\"");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const int status = dispatch(argc, argv);
        std::fflush(stdout);
        return status;
    } catch (const tool_failure_T& failure) {
        // stdout may be buffered; flushing it first puts what the command already printed ahead of
        // the message when both streams end in the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "isotool: %s\n", printableText(failure.message).c_str());
        if (failure.show_usage) {
            // The string from commandUsage lives until the end of this statement, so its c_str()
            // is valid for the whole call.
            std::fprintf(stderr, "\n%s", chosen != nullptr ? commandUsage(chosen->name).c_str() : USAGE_TEXT);
        }
        return failure.status;
    } catch (const std::exception& error) {
        // Out of memory, or a folder that vanished while it was listed.
        std::fflush(stdout);
        std::fprintf(stderr, "isotool: %s\n", printableText(error.what()).c_str());
        // Such an exception brings no status of its own, so it counts as a data problem and shows
        // no usage.
        return EXIT_DATA_PROBLEM;
    }
}
