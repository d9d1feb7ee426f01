// Saving a file so that no failure loses anything. For NAME and BACKUP:
//
//   1. NAME and BACKUP must each be absent or a regular file. A directory,
//      a link, a pipe or a device under either name is left alone and the
//      save refused.
//   2. The new bytes go into a temporary file beside NAME (".NAME.<pid>.tmp"
//      in NAME's folder), which is flushed to the disk and closed.
//   3. If NAME exists, its bytes are copied the same way into a temporary
//      file beside BACKUP, which is then renamed over BACKUP.
//   4. The first temporary file is renamed over NAME; the folder is flushed.
//
// A rename within a folder replaces its target in one step, so NAME is at
// every moment either the old file or the new one. A failure in steps 1 to
// 3 removes the temporary files and leaves NAME and BACKUP as they were;
// should step 4 fail after step 3, BACKUP holds a copy of NAME, which is
// still as it was, and the reason says so. A new file gets the permissions
// of the one it replaces (without one, those the user's umask leaves).
#include "pc/internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

long write_budget = -1;  // bytes that may still be written; -1: no limit
file_saver_T saver = nullptr;

constexpr std::size_t COPY_CHUNK = 65536;

struct place_T {
    std::string path;
    std::string temporary;  // beside path
};

place_T placeOf(const char* name) {
    const std::string path = name;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return {path, folder + "." + base + "." + std::to_string(getpid()) + ".tmp"};
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void fail(save_outcome_T& outcome, const char* what, const std::string& name, int error) {
    outcome.saved = false;
    if (error == 0) {
        std::snprintf(outcome.reason, sizeof outcome.reason, "%s %s", name.c_str(), what);
    } else {
        std::snprintf(outcome.reason, sizeof outcome.reason, "%s %s: %s", what, name.c_str(),
                      std::strerror(error));
    }
}

// Absent (false in `exists`) or a regular file; anything else refuses.
bool absentOrRegular(const std::string& path, bool& exists, mode_t& mode, save_outcome_T& outcome) {
    struct stat status {};
    exists = false;
    if (lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return true;
        fail(outcome, "cannot look at", path, errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        fail(outcome, "is not a regular file", path, 0);
        return false;
    }
    exists = true;
    mode = status.st_mode & 0777;
    return true;
}

// A write that the test budget may cut short as a full disk would.
ssize_t budgetedWrite(int fd, const byte* bytes, std::size_t length) {
    if (write_budget >= 0 && static_cast<unsigned long>(write_budget) < length) length = write_budget;
    if (length == 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = write(fd, bytes, length);
    if (written > 0 && write_budget >= 0) write_budget -= written;
    return written;
}

bool writeAll(int fd, const byte* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = budgetedWrite(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// A new file at `temporary` holding what `fill` writes, flushed and closed;
// removed again on any failure. `fill` says what failed itself.
template <typename fill_T>
bool writeTemporary(const std::string& temporary, bool keep_mode, mode_t mode, save_outcome_T& outcome,
                    fill_T fill) {
    // A file left by an earlier process of the same number is no one's.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        fail(outcome, "cannot create", temporary, errno);
        return false;
    }
    bool good = fill(fd);
    if (good && keep_mode) fchmod(fd, mode);
    if (good && fsync(fd) != 0) {
        fail(outcome, "cannot flush to the disk", temporary, errno);
        good = false;
    }
    if (close(fd) != 0 && good) {
        fail(outcome, "cannot close", temporary, errno);
        good = false;
    }
    if (!good) unlink(temporary.c_str());
    return good;
}

bool writeBytes(int fd, const std::string& temporary, const byte* bytes, std::size_t length,
                save_outcome_T& outcome) {
    if (writeAll(fd, bytes, length)) return true;
    fail(outcome, "cannot write", temporary, errno);
    return false;
}

bool copyFile(const std::string& from, int to, const std::string& temporary, save_outcome_T& outcome) {
    const int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        fail(outcome, "cannot read", from, errno);
        return false;
    }
    static byte chunk[COPY_CHUNK];
    bool good = true;
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(outcome, "cannot read", from, errno);
        if (got <= 0) {
            good = got == 0;
            break;
        }
        if (!writeBytes(to, temporary, chunk, static_cast<std::size_t>(got), outcome)) {
            good = false;
            break;
        }
    }
    close(fd);
    return good;
}

// Best effort: some file systems cannot flush a folder, and the renames
// are done by now.
void flushFolder(const std::string& path) {
    const int fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The folder as a full path, for the message that says where the file went.
void tellPlace(const std::string& path, save_outcome_T& outcome) {
    char* folder = realpath(folderOf(path).c_str(), nullptr);
    if (folder == nullptr) return;
    std::snprintf(outcome.place, sizeof outcome.place, "%s", folder);
    std::free(folder);
}

}  // namespace

void resetFileWrites() { write_budget = -1; }

void failFileWritesAfter(long bytes) { write_budget = bytes; }

save_outcome_T saveFileAtomically(const char* name, const char* backup_name, const byte* bytes,
                                  std::size_t length) {
    save_outcome_T outcome;
    if (name == nullptr || name[0] == '\0') {
        std::snprintf(outcome.reason, sizeof outcome.reason, "no file name");
        return outcome;
    }
    const place_T target = placeOf(name);
    bool exists = false;
    mode_t mode = 0;
    if (!absentOrRegular(target.path, exists, mode, outcome)) return outcome;
    const bool backup = exists && backup_name != nullptr && backup_name[0] != '\0';
    place_T kept;
    if (backup) {
        kept = placeOf(backup_name);
        bool backup_exists = false;
        mode_t backup_mode = 0;
        if (!absentOrRegular(kept.path, backup_exists, backup_mode, outcome)) return outcome;
    }
    if (!writeTemporary(target.temporary, exists, mode, outcome,
                        [&](int fd) { return writeBytes(fd, target.temporary, bytes, length, outcome); })) {
        return outcome;
    }
    if (backup) {
        const bool copied = writeTemporary(kept.temporary, true, mode, outcome, [&](int fd) {
            return copyFile(target.path, fd, kept.temporary, outcome);
        });
        if (!copied || rename(kept.temporary.c_str(), kept.path.c_str()) != 0) {
            if (copied) fail(outcome, "cannot rename a copy to", kept.path, errno);
            unlink(kept.temporary.c_str());
            unlink(target.temporary.c_str());
            return outcome;
        }
    }
    if (rename(target.temporary.c_str(), target.path.c_str()) != 0) {
        fail(outcome, "cannot rename the new file to", target.path, errno);
        if (backup) {
            const std::size_t used = std::strlen(outcome.reason);
            std::snprintf(outcome.reason + used, sizeof outcome.reason - used, " (%s now holds a copy of %s)",
                          kept.path.c_str(), target.path.c_str());
        }
        unlink(target.temporary.c_str());
        return outcome;
    }
    flushFolder(target.path);
    outcome.saved = true;
    outcome.backed_up = backup;
    tellPlace(target.path, outcome);
    return outcome;
}

void setFileSaver(file_saver_T new_saver) { saver = new_saver; }

save_outcome_T dosSaveFile(const char* name, const char* backup_name, const byte* bytes, std::size_t length) {
    if (saver != nullptr) return saver(name, backup_name, bytes, length);
    return saveFileAtomically(name, backup_name, bytes, length);
}
