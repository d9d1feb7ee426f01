/*
 * Starts the viewer on the page; replays are set up before programMain, since that call never
 * comes back.
 */
#include "graphics/graphic_data.h"
#include "host/help/help_table.h"
#include "host/web/web_host.h"
#include "host/web/web_replay.h"
#include "isoview/isoview.h"
#include "pc/pc.h"
#include "world/map.h"

int main(int argc, char** argv) {
    webHostInstall(ISOVIEW_HELP);
    if (!webStartReplays(argc, argv, "isoview", GRAPHIC_DATA_FILE, MAP_FILE_NAME)) processExit(1);
    isoview::programMain();
}
