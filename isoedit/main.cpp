#include "host/launch/launch.h"
#include "host/sdl/sdl_host.h"
#include "isoedit/isoedit.h"

namespace {
const usage_T USAGE = {
    .name = "isoedit",
    .summary = "walk an isometric tile world in a window and change its ground",
    .keys =
        "  arrow keys       walk one cell (climbing at most two height units)\n"
        "  1 to 6           set the ground tile under you\n"
        "  + and -          raise and lower the ground under you (0 to 4)\n"
        "  / and *          narrow and widen the view\n"
        "  F2               save the map to MAP.DAT, keeping the one before as MAP.BAK\n"
        "  gamepad          d-pad or left stick walk; Y and A raise and lower; the\n"
        "                   shoulders narrow and widen; X the next tile (1 to 6);\n"
        "                   B saves (F2); Start or Back end\n"
        "  Escape           end; the video settings and frame rate go to standard output\n",
    .notes =
        "Without MAP.DAT it makes up a random world.\nNo file is written unless you press F2 or Print "
        "Screen.\n",
};
}  // namespace

int main(int argc, char** argv) {
    answerCommandLine(argc, argv, USAGE);
    useShippedWorldWhenHereIsNone(USAGE.name);
    sdlHostInstall(isoedit::PROGRAM.name);
    sdlHostPadEditKeys();
    isoedit::programMain();
}
