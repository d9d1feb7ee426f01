#include "host/launch/launch.h"
#include "host/sdl/sdl_host.h"
#include "isoview/isoview.h"

namespace {
const usage_T USAGE = {
    .name = "isoview",
    .summary = "walk an isometric tile world in a window",
    .keys =
        "  arrow keys       walk one cell (climbing at most two height units)\n"
        "  gamepad          d-pad or left stick walk; Start or Back end\n"
        "  Escape           end; the video settings and frame rate go to standard output\n",
    .notes = "It writes no file unless you press Print Screen.\n",
};
}  // namespace

int main(int argc, char** argv) {
    answerCommandLine(argc, argv, USAGE);
    useShippedWorldWhenHereIsNone(USAGE.name);
    sdlHostInstall(isoview::PROGRAM.name);
    isoview::programMain();
}
