// The programs' command line: --help, --version, a wrong option, and the
// world's folder.
#include "host/launch/launch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Acts on the parsed options before the program proper starts. A wrong option is answered first,
// then help, then version, and each of these ends the process. Only after them is a world chosen,
// which either changes the current folder or hands a gallery folder to readWorldFrom. runSettings
// is a separate step that lays the options over the stored settings.
void printUsageLine(std::FILE* to, const usage_T& usage) {
    std::fprintf(to, "Usage: %s [OPTION]...\n\nOptions:\n%s", usage.name, optionLines().c_str());
}

// "shipped, harbour, maze, pass"
std::string galleryNameList() {
    std::string names;
    for (const std::string& name : galleryNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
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
    const std::string names = galleryNameList();
    // The list is empty when there is no shipped world, and then the line is left out.
    if (!names.empty()) std::printf("The gallery's worlds, for --world NAME: %s.\n", names.c_str());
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

// Output is buffered, so a failed write may show only at the flush; status 1 then tells a calling
// script that the answer was not delivered.
[[noreturn]] void endAnswered() { std::exit(std::fflush(stdout) == 0 ? 0 : 1); }

// --world: a folder of that name, which becomes the current folder, or
// else a gallery world of that name.
void chooseWorld(const usage_T& usage, const std::string& world) {
    std::error_code failed;
    // A real folder wins over a gallery world of the same name. A failed lookup counts as no
    // folder and does not throw.
    if (!std::filesystem::is_directory(world, failed)) {
        const std::string gallery_folder = galleryWorldFolder(world);
        if (!gallery_folder.empty()) {
            const std::string what =
                world == "shipped" ? "the shipped world" : "the gallery's world " + world;
            readWorldFrom(usage.name, gallery_folder, what + ", from " + gallery_folder);
            return;
        }
    }
    // Also reached when the name is neither a folder nor a gallery world; the call then fails and
    // supplies the reason printed below.
    std::filesystem::current_path(world, failed);
    if (!failed) return;
    const std::string names = galleryNameList();
    // A word without a slash may be a mistyped gallery name, so the names are offered; for a path
    // they would be no help.
    const bool plain_name = world.find_first_of("/\\") == std::string::npos;
    std::fprintf(stderr, "%s: cannot read the world in %s: %s%s\n", usage.name, world.c_str(),
                 failed.message().c_str(),
                 plain_name && !names.empty() ? ("; the gallery's worlds are " + names).c_str() : "");
    std::exit(2);
}

}  // namespace

launch_options_T answerCommandLine(int argc, char** argv, const usage_T& usage) {
    const parsed_options_T parsed = parseLaunchOptions(argc, argv);
    // Checked before help, so --help beside a wrong option still ends with status 2.
    if (!parsed.error.empty()) endForCommandLine(usage, parsed.error);
    if (parsed.options.help) {
        printUsage(usage);
        endAnswered();
    }
    if (parsed.options.version) {
        std::printf("%s %s\n", usage.name, programVersion());
        endAnswered();
    }
    // Comes last, so asking for help or the version never changes the current folder.
    if (!parsed.options.world.empty()) chooseWorld(usage, parsed.options.world);
    return parsed.options;
}

// Works on a copy, so `stored` keeps what the file said. An option that was not given leaves the
// stored value in place.
run_settings_T runSettings(const launch_options_T& options, const settings_T& stored) {
    run_settings_T run;
    run.settings = stored;
    if (options.fullscreen.has_value()) run.settings.fullscreen = *options.fullscreen;
    if (options.scale.has_value()) {
        run.settings.scale = *options.scale;
        // Records that the scale came from the command line, which the value alone cannot show
        // when it equals the stored one.
        run.scale_asked = true;
    }
    // The option can only turn vsync on; without it, a stored true or false stands.
    if (options.vsync) run.settings.vsync = true;
    return run;
}
