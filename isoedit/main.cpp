#include "host/help/help_table.h"
#include "host/launch/launch.h"
#include "host/sdl/sdl_host.h"
#include "host/settings/settings.h"
#include "isoedit/isoedit.h"

namespace {
const std::string KEYS = usageKeysText(ISOEDIT_HELP);
const usage_T USAGE = {
    .name = "isoedit",
    .summary = "walk an isometric tile world in a window and change its ground",
    .keys = KEYS.c_str(),
    .notes =
        "Without MAP.DAT it makes up a random world.\nNo file is written unless you press F2 or Print "
        "Screen.\n",
};
}  // namespace

int main(int argc, char** argv) {
    const launch_options_T options = answerCommandLine(argc, argv, USAGE);
    useShippedWorldWhenHereIsNone(USAGE.name);
    sdlHostInstall(isoedit::PROGRAM.name, runSettings(options, loadSettings(USAGE.name)));
    sdlHostPadEditKeys();
    sdlHostHelp(ISOEDIT_HELP);
    isoedit::programMain();
}
