/*
 * Starts the viewer in a window, from the command line through the settings and replays to a main
 * loop that ends the process itself.
 */
#include "graphics/graphic_data.h"
#include "host/help/help_table.h"
#include "host/launch/launch.h"
#include "host/replay/replay_start.h"
#include "host/sdl/sdl_host.h"
#include "host/settings/settings.h"
#include "isoview/isoview.h"
#include "pc/pc.h"
#include "world/map.h"

namespace {
const std::string KEYS = usageKeysText(ISOVIEW_HELP);
const usage_T USAGE = {
    .name = "isoview",
    .summary = "walk an isometric tile world in a window",
    .keys = KEYS.c_str(),
    .notes =
        "It writes no file unless you press Print Screen, change a window setting or give\n"
        "--record.\n",
};
}  // namespace

int main(int argc, char** argv) {
    const launch_options_T options = answerCommandLine(argc, argv, USAGE);
    // Must come before startReplays, which is handed MAP_FILE_NAME: that name points into the
    // shipped world's folder when the world is read from there.
    useShippedWorldWhenHereIsNone(USAGE.name);
    sdlHostInstall(isoview::PROGRAM.name, runSettings(options, loadSettings(USAGE.name)));
    if (!startReplays({options.record, options.replay, options.timedemo, options.replay_anyway},
                      {USAGE.name, programVersion(), GRAPHIC_DATA_FILE, MAP_FILE_NAME}))
        processExit(1);
    sdlHostHelp(ISOVIEW_HELP);
    isoview::programMain();
}
