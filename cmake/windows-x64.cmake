# Cross build for 64-bit Windows with Debian's mingw-w64, the POSIX-threads
# variant (std::thread needs it). The libraries the programs use are built
# from Debian's source packages by tools/install-windows-deps.sh into
# ISO_WINDOWS_PREFIX; the programs and tests run on this machine under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The library builds pass their own prefix; the engine's build takes it from
# the cache (the Makefile sets it).
set(ISO_WINDOWS_PREFIX "" CACHE PATH "Where the Windows builds of SDL2, libpng, ... are installed")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ISO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
