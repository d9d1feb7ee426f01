// A program started with standard output closed (`isoview >&-`) would have
// its next opened file take descriptor 1: that is the X connection, and the
// report then goes into the X protocol, after which the window's thread
// waits for the server for ever. Descriptors 0 to 2 are therefore held by
// /dev/null when they come closed, as daemons do.
#include "host/sdl/sdl_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

void holdClosedStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; descriptor++) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        // The lowest free descriptor is the closed one; anything else is not ours to keep.
        if (opened >= 0 && opened != descriptor) close(opened);
    }
}

}  // namespace

void prepareProcess() { holdClosedStandardStreams(); }
