// The DOS current folder: the process's working directory.
#include "pc/pc.h"

#include <unistd.h>

bool dosCurrentFolder(char* path, std::size_t size) { return size > 0 && getcwd(path, size) != nullptr; }
