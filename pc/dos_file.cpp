// DOS opens files only: a directory (or a pipe or device) under a data
// file's name cannot be opened, so the programs take it as missing. The
// name is opened first, without waiting (opening a pipe would otherwise
// wait for a writer), and what was opened is then checked: a check of the
// name before the open could be answered by a file that a pipe replaces
// in between.
#include "pc/pc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* dosOpenForReading(const char* name) {
    const int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    // Reads of a file never wait; the flag goes only to keep the stream plain.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) close(descriptor);
    return file;
}
