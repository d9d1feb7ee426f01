/*
 * Starts the editor in a window: the command line is answered first, then the world is chosen, the
 * host installed with its settings and the replays started, before the main loop takes over for
 * good.
 */
#include "graphics/graphic_data.h"
#include "host/help/help_table.h"
#include "host/launch/launch.h"
#include "host/replay/replay_start.h"
#include "host/sdl/sdl_host.h"
#include "host/settings/settings.h"
#include "isoedit/isoedit.h"
#include "pc/pc.h"
#include "world/map.h"

namespace {
// USAGE keeps only the pointer from c_str(), so this string must outlive it and be defined above
// it: globals of one file are initialized in order.
const std::string KEYS = usageKeysText(ISOEDIT_HELP);
const usage_T USAGE = {
    .name = "isoedit",
    .summary = "walk an isometric tile world in a window and change its ground",
    .keys = KEYS.c_str(),
    .notes =
        "Without MAP.DAT it makes up a random world.\nNo file is written unless you press F2 or Print "
        "Screen, change a window setting or give --record.\n",
};
}  // namespace

int main(int argc, char** argv) {
    const launch_options_T options = answerCommandLine(argc, argv, USAGE);
    useShippedWorldWhenHereIsNone(USAGE.name);
    sdlHostInstall(isoedit::PROGRAM.name, runSettings(options, loadSettings(USAGE.name)));
    if (!startReplays({options.record, options.replay, options.timedemo, options.replay_anyway},
                      {USAGE.name, programVersion(), GRAPHIC_DATA_FILE, MAP_FILE_NAME}))
        processExit(1);
    sdlHostPadEditKeys();
    sdlHostHelp(ISOEDIT_HELP);
    isoedit::programMain();
}
