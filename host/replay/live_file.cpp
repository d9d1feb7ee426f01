/*
 * Thin wrappers over POSIX file calls that keep no state: the caller holds the descriptor, picks
 * each write's offset and closes it.
 */
#include "host/replay/live_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int openLiveFile(const std::string& path, std::string& reason) {
    // O_NOFOLLOW checks only the path's last part; folders before it may be links.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (file < 0) reason = std::strerror(errno);
    return file;
}

bool writeLiveFile(int file, const byte* bytes, std::size_t length, std::size_t at, std::string& reason) {
    while (length > 0) {
        // pwrite may take less than asked: if 60 of 100 bytes go at offset 0, the next turn writes
        // 40 at 60.
        const ssize_t put = pwrite(file, bytes, length, static_cast<off_t>(at));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write of zero bytes sets no errno, so ENOSPC stands for it.
            reason = std::strerror(put < 0 ? errno : ENOSPC);
            return false;
        }
        bytes += put;
        at += static_cast<std::size_t>(put);
        length -= static_cast<std::size_t>(put);
    }
    return true;
}

void closeLiveFile(int file) { close(file); }

void removeLiveFile(const std::string& path) { unlink(path.c_str()); }

std::string whyNotAFile(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return "";
    if (S_ISDIR(status.st_mode)) return "is a folder";
    if (S_ISLNK(status.st_mode)) return "is a link";
    return "is not a regular file";
}
