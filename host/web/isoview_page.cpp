/*
 * Installs the web host before isoview starts, with isoview's own help table.
 */
#include "host/help/help_table.h"
#include "host/web/web_host.h"
#include "isoview/isoview.h"

int main() {
    webHostInstall(ISOVIEW_HELP);
    isoview::programMain();
}
