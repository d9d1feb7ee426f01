#pragma once
// The Windows build compiles isotool's file code with this header first
// (tools/isotool/CMakeLists.txt): the few POSIX names that Windows' C
// library lacks, in their Windows form. Flags that mean nothing there are 0:
// no descriptor outlives an exec, opening never waits on a pipe, and no
// file becomes a controlling terminal. Windows' stat knows no links,
// sockets or pipes by name, so those tests are false.
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#define O_CLOEXEC 0
#define O_NONBLOCK 0
#define O_NOCTTY 0
#define O_DIRECTORY 0
#ifndef S_ISLNK
#define S_ISLNK(mode) 0
#endif
#ifndef S_ISSOCK
#define S_ISSOCK(mode) 0
#endif
// Every file isotool opens is read and written byte for byte.
#undef O_RDONLY
#define O_RDONLY (_O_RDONLY | _O_BINARY)
#undef O_WRONLY
#define O_WRONLY (_O_WRONLY | _O_BINARY)

inline int fsync(int descriptor) { return _commit(descriptor); }
inline int lstat(const char* path, struct stat* status) { return stat(path, status); }
inline int mkdir(const char* path, int) { return _mkdir(path); }
