// The one place the code learns its version: CMakeLists.txt's project
// version, passed in by the build.
#include "host/launch/launch.h"

const char* programVersion() { return ISO_VERSION; }
