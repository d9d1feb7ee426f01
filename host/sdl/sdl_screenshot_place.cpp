// A screenshot's file on POSIX systems: the temporary file is a dot file
// with the permissions the user's umask gives new files.
#include "host/sdl/sdl_screenshot_place.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const char FOLDER_SEPARATOR = '/';

namespace {
std::string systemError() { return std::strerror(errno); }
}  // namespace

std::FILE* createTemporary(const std::string& folder, const std::string& name, std::string& path,
                           std::string& error) {
    for (int attempt = 0; attempt < 100; attempt++) {
        path = folder + FOLDER_SEPARATOR + "." + name + "." + std::to_string(getpid()) + "-" +
               std::to_string(attempt);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        std::FILE* file = fdopen(fd, "wb");
        if (file != nullptr) return file;
        error = systemError();
        close(fd);
        unlink(path.c_str());
        return nullptr;
    }
    error = systemError();
    return nullptr;
}

bool finishTemporary(std::FILE* file, bool written, std::string& error) {
    if (written && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
        error = systemError();
        written = false;
    }
    if (std::fclose(file) != 0 && written) {
        error = systemError();
        written = false;
    }
    return written;
}

// File systems that cannot refuse to replace in one step get a hard link,
// and those without hard links a check before the rename.
bool nameWithoutReplacing(const std::string& temporary, const std::string& path, bool& taken,
                          std::string& error) {
    taken = false;
    bool named = renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    if (!named && (errno == EINVAL || errno == ENOSYS)) {
        named = link(temporary.c_str(), path.c_str()) == 0;
        if (named) {
            unlink(temporary.c_str());
        } else if (errno == EPERM || errno == ENOTSUP) {
            if (access(path.c_str(), F_OK) == 0) {
                errno = EEXIST;
            } else {
                named = rename(temporary.c_str(), path.c_str()) == 0;
            }
        }
    }
    if (named) return true;
    taken = errno == EEXIST;
    error = systemError();
    return false;
}

void removeFile(const std::string& path) { unlink(path.c_str()); }
