#include "host/sdl/sdl_host.h"
#include "isoedit/isoedit.h"

int main() {
    sdlHostInstall(isoedit::PROGRAM.name);
    isoedit::programMain();
}
