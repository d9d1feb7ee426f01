/*
 * Starts the editor on the page: the host, then the replays, whose failure ends the run with
 * status 1.
 */
#include "graphics/graphic_data.h"
#include "host/help/help_table.h"
#include "host/web/web_host.h"
#include "host/web/web_replay.h"
#include "isoedit/isoedit.h"
#include "pc/pc.h"
#include "world/map.h"

int main(int argc, char** argv) {
    webHostInstall(ISOEDIT_HELP);
    if (!webStartReplays(argc, argv, "isoedit", GRAPHIC_DATA_FILE, MAP_FILE_NAME)) processExit(1);
    isoedit::programMain();
}
