// DOS opens files only: a directory (or a pipe or device) under a data
// file's name cannot be opened, so the programs take it as missing. The
// test comes before the open, since opening a pipe would wait for a writer.
#include "pc/pc.h"

#include <sys/stat.h>

std::FILE* dosOpenForReading(const char* name) {
    struct stat status {};
    if (stat(name, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    return std::fopen(name, "rb");
}
