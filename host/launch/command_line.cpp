// The programs' command line: --help, --version, a wrong option, and the
// world's folder.
#include "host/launch/launch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

void printUsageLine(std::FILE* to, const usage_T& usage) {
    std::fprintf(to, "Usage: %s [OPTION]...\n\nOptions:\n%s", usage.name, optionLines().c_str());
}

void printUsage(const usage_T& usage) {
    const std::string world = shippedWorldFolder();
    std::printf("%s %s: %s\n\n", usage.name, programVersion(), usage.summary);
    printUsageLine(stdout, usage);
    std::printf(
        "\n%s\n"
        "Reads _TAMO.DAT (palette and pictures) and MAP.DAT (the world) from the\n"
        "current folder, or from the one --world names.\n%s",
        usage.keys, usage.notes);
    if (world.empty()) {
        std::printf("No shipped world lies beside this program.\n");
    } else {
        std::printf(
            "Started in a folder that holds neither file, it reads the shipped world\n"
            "in %s.\n",
            world.c_str());
    }
}

[[noreturn]] void endForCommandLine(const usage_T& usage, const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n", usage.name, problem.c_str());
    printUsageLine(stderr, usage);
    std::exit(2);
}

[[noreturn]] void endAnswered() { std::exit(std::fflush(stdout) == 0 ? 0 : 1); }

}  // namespace

launch_options_T answerCommandLine(int argc, char** argv, const usage_T& usage) {
    const parsed_options_T parsed = parseLaunchOptions(argc, argv);
    if (!parsed.error.empty()) endForCommandLine(usage, parsed.error);
    if (parsed.options.help) {
        printUsage(usage);
        endAnswered();
    }
    if (parsed.options.version) {
        std::printf("%s %s\n", usage.name, programVersion());
        endAnswered();
    }
    if (!parsed.options.world.empty()) {
        std::error_code failed;
        std::filesystem::current_path(parsed.options.world, failed);
        if (failed) {
            std::fprintf(stderr, "%s: cannot read the world in %s: %s\n", usage.name,
                         parsed.options.world.c_str(), failed.message().c_str());
            std::exit(2);
        }
    }
    return parsed.options;
}

run_settings_T runSettings(const launch_options_T& options, const settings_T& stored) {
    run_settings_T run;
    run.settings = stored;
    if (options.fullscreen.has_value()) run.settings.fullscreen = *options.fullscreen;
    if (options.scale.has_value()) {
        run.settings.scale = *options.scale;
        run.scale_asked = true;
    }
    if (options.vsync) run.settings.vsync = true;
    return run;
}
