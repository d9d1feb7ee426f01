// isotool: one command per file; this one picks the command and turns its
// failure into a message and an exit status.
#include "host/launch/launch.h"
#include "tools/isotool/tiled/tiled_commands.h"
#include "tools/isotool/tool.h"
#include "tools/isotool/usage.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

struct command_T {
    const char* name;
    int (*run)(const arguments_T& arguments);
};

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

const command_T* chosen = nullptr;

int dispatch(int argc, char** argv) {
    if (argc < 2) failUsage("no command given");
    const std::string name = argv[1];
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
            chosen = &command;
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
        std::fflush(stdout);
        std::fprintf(stderr, "isotool: %s\n", failure.message.c_str());
        if (failure.show_usage) {
            std::fprintf(stderr, "\n%s", chosen != nullptr ? commandUsage(chosen->name).c_str() : USAGE_TEXT);
        }
        return failure.status;
    } catch (const std::exception& error) {
        // Out of memory, or a folder that vanished while it was listed.
        std::fflush(stdout);
        std::fprintf(stderr, "isotool: %s\n", error.what());
        return EXIT_DATA_PROBLEM;
    }
}
