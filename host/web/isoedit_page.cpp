/*
 * Installs the web host before isoedit starts, with isoedit's own help table.
 */
#include "host/help/help_table.h"
#include "host/web/web_host.h"
#include "isoedit/isoedit.h"

int main() {
    webHostInstall(ISOEDIT_HELP);
    isoedit::programMain();
}
