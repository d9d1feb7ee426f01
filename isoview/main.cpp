#include "host/sdl/sdl_host.h"
#include "isoview/isoview.h"

int main() {
    sdlHostInstall(isoview::PROGRAM.name);
    isoview::programMain();
}
