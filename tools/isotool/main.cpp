// isotool: one command per file; this one picks the command and turns its
// failure into a message and an exit status.
#include "tools/isotool/tool.h"
#include "tools/isotool/usage.h"

#include <cstdio>
#include <cstring>

namespace {

struct command_T {
    const char* name;
    int (*run)(const arguments_T& arguments);
};

const command_T COMMANDS[] = {
    {"export", exportCommand}, {"import", importCommand},         {"render", renderCommand},
    {"check", checkCommand},   {"map-overview", overviewCommand},
};

int dispatch(int argc, char** argv) {
    if (argc < 2) failUsage("no command given");
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        std::fputs(USAGE_TEXT, stdout);
        return EXIT_SOUND;
    }
    for (const command_T& command : COMMANDS) {
        if (name == command.name) return command.run(arguments_T(argv + 2, argv + argc));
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
        if (failure.status == EXIT_BAD_USAGE) std::fprintf(stderr, "\n%s", USAGE_TEXT);
        return failure.status;
    }
}
