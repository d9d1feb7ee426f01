// A program started with standard output closed (`isoview >&-`) would have
// its next opened file take descriptor 1: that is the X connection, and the
// report then goes into the X protocol, after which the window's thread
// waits for the server for ever. Descriptors 0 to 2 are therefore held by
// /dev/null when they come closed, as daemons do.
//
// The programs write no file, but OpenGL drivers keep a cache of compiled
// shaders in the user's home (Mesa under ~/.cache/mesa_shader_cache, the
// NVIDIA driver under ~/.nv). The window draws one textured rectangle, so
// the cache gains nothing: each driver's own switch turns it off. This runs
// before any thread starts, as setenv must.
#include "host/sdl/sdl_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

void prepareProcess() {
    holdClosedStandardStreams();
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    setenv("__GL_SHADER_DISK_CACHE", "0", 1);
}
