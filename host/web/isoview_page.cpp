#include "host/web/web_host.h"
#include "isoview/isoview.h"

int main() {
    webHostInstall();
    isoview::programMain();
}
