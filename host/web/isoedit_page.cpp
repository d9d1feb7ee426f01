#include "host/web/web_host.h"
#include "isoedit/isoedit.h"

int main() {
    webHostInstall();
    isoedit::programMain();
}
