// --help and --version.
#include "host/launch/launch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void printUsage(const usage_T& usage) {
    const std::string world = shippedWorldFolder();
    std::printf(
        "%s %s: %s\n\n"
        "Usage: %s [--help | --version]\n\n"
        "%s\n"
        "Reads _TAMO.DAT (palette and pictures) and MAP.DAT (the world) from the\n"
        "current folder. %s",
        usage.name, programVersion(), usage.summary, usage.name, usage.keys, usage.notes);
    if (world.empty()) {
        std::printf("No shipped world lies beside this program.\n");
    } else {
        std::printf(
            "Started in a folder that holds neither file, it reads the shipped world\n"
            "in %s.\n",
            world.c_str());
    }
}

}  // namespace

void answerCommandLine(int argc, char** argv, const usage_T& usage) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printUsage(usage);
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", usage.name, programVersion());
        } else {
            continue;
        }
        std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
}
