// The system's side of a save on Linux and the other POSIX systems.
// Where the kernel has O_TMPFILE, the new file has no name in its folder
// while it is written: a process killed then leaves nothing behind, and
// the file gets its hidden name (linkat) only once it is complete and on
// the disk, right before it is renamed into place.
#include "pc/save_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

struct parts_T {
    std::string folder;  // with its trailing slash, "" for the current folder
    std::string base;
};

parts_T partsOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string folderToOpen(const parts_T& parts) { return parts.folder.empty() ? "." : parts.folder; }

std::string hiddenPrefix(const std::string& base) { return "." + base + "."; }

constexpr const char* HIDDEN_SUFFIX = ".tmp";

// The process number in a hidden name of `base`'s kind, or 0 when `name` is
// not one.
long processOfHidden(const std::string& name, const std::string& base) {
    const std::string prefix = hiddenPrefix(base);
    const std::string suffix = HIDDEN_SUFFIX;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits[0] == '0') return 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
    }
    return std::strtol(digits.c_str(), nullptr, 10);
}

int result(int status) { return status == 0 ? 0 : errno; }

}  // namespace

int lookAt(const std::string& path, bool& exists, bool& regular, unsigned& mode) {
    struct stat status {};
    exists = regular = false;
    if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
    exists = true;
    regular = S_ISREG(status.st_mode);
    mode = status.st_mode & 0777;
    return 0;
}

int createHidden(const std::string& path, bool unnamed, hidden_file_T& file) {
    const parts_T parts = partsOf(path);
    file = {};
    file.path = parts.folder + hiddenPrefix(parts.base) + std::to_string(getpid()) + HIDDEN_SUFFIX;
#ifdef O_TMPFILE
    if (unnamed) {
        // Kernels or file systems without it refuse (EISDIR, EOPNOTSUPP, ...).
        file.handle = open(folderToOpen(parts).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file.handle >= 0) return 0;
    }
#else
    (void)unnamed;
#endif
    // A file left by an earlier process of the same number is no one's.
    unlink(file.path.c_str());
    file.handle = open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (file.handle < 0) return errno;
    file.named = true;
    return 0;
}

long writeSome(hidden_file_T& file, const byte* bytes, std::size_t length) {
    for (;;) {
        const ssize_t written = write(file.handle, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;
        return written > 0 ? written : -1;
    }
}

int setMode(hidden_file_T& file, unsigned mode) { return result(fchmod(file.handle, mode)); }

int flushToDisk(hidden_file_T& file) { return result(fsync(file.handle)); }

int nameHidden(hidden_file_T& file) {
    if (file.named) return 0;
    unlink(file.path.c_str());
    // Through /proc for any user; without /proc, AT_EMPTY_PATH, which the
    // kernel allows to privileged processes (and to all since Linux 6.10).
    const std::string self = "/proc/self/fd/" + std::to_string(file.handle);
    int failed = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.path.c_str(), AT_SYMLINK_FOLLOW);
#ifdef AT_EMPTY_PATH
    if (failed != 0 && errno != EEXIST)
        failed = linkat(file.handle, "", AT_FDCWD, file.path.c_str(), AT_EMPTY_PATH);
#endif
    if (failed != 0) return errno;
    file.named = true;
    return 0;
}

int closeHidden(hidden_file_T& file) {
    const int handle = file.handle;
    file.handle = -1;
    return result(close(handle));
}

void discardHidden(hidden_file_T& file) {
    if (file.handle >= 0) close(file.handle);
    file.handle = -1;
    if (file.named) unlink(file.path.c_str());
    file.named = false;
}

int renameOver(const std::string& from, const std::string& to) {
    return result(rename(from.c_str(), to.c_str()));
}

void flushFolderOf(const std::string& path) {
    const int fd = open(folderToOpen(partsOf(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems cannot flush a folder
    close(fd);
}

std::string fullFolderOf(const std::string& path) {
    char* folder = realpath(folderToOpen(partsOf(path)).c_str(), nullptr);
    if (folder == nullptr) return "";
    std::string full = folder;
    std::free(folder);
    return full;
}

int openToRead(const std::string& path, int& handle) {
    handle = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    return handle < 0 ? errno : 0;
}

long readSome(int handle, byte* bytes, std::size_t length) {
    for (;;) {
        const ssize_t got = read(handle, bytes, length);
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
}

int closeRead(int handle) { return result(close(handle)); }

void removeLeftoversBeside(const std::string& path) {
    const parts_T parts = partsOf(path);
    DIR* folder = opendir(folderToOpen(parts).c_str());
    if (folder == nullptr) return;
    const long self = getpid();
    while (const dirent* entry = readdir(folder)) {
        const long process = processOfHidden(entry->d_name, parts.base);
        if (process == 0 || process == self) continue;
        // Gone for certain only when the system says there is no such
        // process; one that runs under another user answers EPERM.
        if (kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH) continue;
        struct stat status {};
        if (fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode)) {
            continue;
        }
        unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}
