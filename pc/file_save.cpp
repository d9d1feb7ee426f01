// Saving a file so that no failure loses anything. For NAME and BACKUP:
//
//   1. NAME and BACKUP must each be absent or a regular file. A directory,
//      a link, a pipe or a device under either name is left alone and the
//      save refused. Hidden files that an earlier save of NAME or BACKUP
//      left when its process was killed are removed.
//   2. The new bytes go into a new file in NAME's folder, which is flushed
//      to the disk and then named ".NAME.<pid>.tmp". Where the system has
//      files without a name (Linux), it has none until then, so a process
//      killed while writing leaves nothing.
//   3. If NAME exists, its bytes are copied the same way into a new file
//      beside BACKUP, which is then renamed over BACKUP.
//   4. The first new file is renamed over NAME; the folder is flushed.
//
// A rename within a folder replaces its target in one step, so NAME is at
// every moment either the old file or the new one. A failure in steps 1 to
// 3 removes the new files and leaves NAME and BACKUP as they were; should
// step 4 fail after step 3, BACKUP holds a copy of NAME, which is still as
// it was, and the reason says so. A new file gets the permissions of the
// one it replaces (without one, those the user's umask leaves).
//
// The calls these steps make on the system's files are save_files.h, so
// that any system with files like POSIX ones (save_files_posix.cpp) can
// take the steps as they are; Windows has a save of its own
// (file_save_windows.cpp).
#include "pc/internal.h"
#include "pc/save_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

long write_budget = -1;  // bytes that may still be written; -1: no limit
file_saver_T saver = nullptr;

constexpr std::size_t COPY_CHUNK = 65536;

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
bool absentOrRegular(const std::string& path, bool& exists, unsigned& mode, save_outcome_T& outcome) {
    bool regular = false;
    if (const int error = lookAt(path, exists, regular, mode)) {
        fail(outcome, "cannot look at", path, error);
        return false;
    }
    if (exists && !regular) {
        fail(outcome, "is not a regular file", path, 0);
        return false;
    }
    return true;
}

// A write that the test budget may cut short as a full disk would.
long budgetedWrite(hidden_file_T& file, const byte* bytes, std::size_t length) {
    if (write_budget >= 0 && static_cast<unsigned long>(write_budget) < length) length = write_budget;
    if (length == 0) {
        errno = ENOSPC;
        return -1;
    }
    const long written = writeSome(file, bytes, length);
    if (written > 0 && write_budget >= 0) write_budget -= written;
    return written;
}

// A failure names `name`, the file the user knows (MAP.DAT, MAP.BAK), and
// never the new file's hidden name.
bool writeBytes(hidden_file_T& file, const std::string& name, const byte* bytes, std::size_t length,
                save_outcome_T& outcome) {
    while (length > 0) {
        const long written = budgetedWrite(file, bytes, length);
        if (written <= 0) {
            fail(outcome, "cannot write", name, errno);
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

bool copyFile(const std::string& from, hidden_file_T& to, const std::string& to_name,
              save_outcome_T& outcome) {
    int handle = -1;
    if (const int error = openToRead(from, handle)) {
        fail(outcome, "cannot read", from, error);
        return false;
    }
    static byte chunk[COPY_CHUNK];
    bool good = true;
    for (;;) {
        const long got = readSome(handle, chunk, sizeof chunk);
        if (got < 0) fail(outcome, "cannot read", from, errno);
        if (got <= 0) {
            good = got == 0;
            break;
        }
        if (!writeBytes(to, to_name, chunk, static_cast<std::size_t>(got), outcome)) {
            good = false;
            break;
        }
    }
    int closed = closeRead(handle);
    if (closed == 0) closed = closeFault();
    if (good && closed != 0) {
        fail(outcome, "cannot read", from, closed);
        good = false;
    }
    return good;
}

// A new file for `path` holding what `fill` writes, flushed to the disk and
// still open, unnamed where the system allows (`unnamed`); nothing is left
// of it on a failure. `fill` says what failed itself. Failures name `path`.
template <typename fill_T>
bool writeNew(const std::string& path, bool keep_mode, unsigned mode, bool unnamed, save_outcome_T& outcome,
              hidden_file_T& file, fill_T fill) {
    if (const int error = createHidden(path, unnamed, file)) {
        fail(outcome, "cannot write", path, error);
        return false;
    }
    bool good = fill(file);
    if (good && keep_mode) setMode(file, mode);
    if (good) {
        if (const int error = flushToDisk(file)) {
            fail(outcome, "cannot flush to the disk", path, error);
            good = false;
        }
    }
    if (!good) discardHidden(file);
    return good;
}

// The new file gets its hidden name, ready to be renamed, and is closed.
// One that the system cannot name after all (no /proc, say) is written
// again under the name.
template <typename fill_T>
bool nameAndClose(const std::string& path, bool keep_mode, unsigned mode, save_outcome_T& outcome,
                  hidden_file_T& file, fill_T fill) {
    if (const int error = nameHidden(file)) {
        const bool was_unnamed = !file.named;
        discardHidden(file);
        if (!was_unnamed) {
            fail(outcome, "cannot write", path, error);
            return false;
        }
        if (!writeNew(path, keep_mode, mode, false, outcome, file, fill)) return false;
    }
    if (const int error = closeHidden(file)) {
        fail(outcome, "cannot write", path, error);
        discardHidden(file);
        return false;
    }
    return true;
}

// The folder as a full path, for the message that says where the file went.
void tellPlace(const std::string& path, save_outcome_T& outcome) {
    std::snprintf(outcome.place, sizeof outcome.place, "%s", fullFolderOf(path).c_str());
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
    const std::string target = name;
    bool exists = false;
    unsigned mode = 0;
    if (!absentOrRegular(target, exists, mode, outcome)) return outcome;
    const bool backup = exists && backup_name != nullptr && backup_name[0] != '\0';
    const std::string kept = backup ? backup_name : "";
    if (backup) {
        bool backup_exists = false;
        unsigned backup_mode = 0;
        if (!absentOrRegular(kept, backup_exists, backup_mode, outcome)) return outcome;
    }
    removeLeftoversBeside(target);
    if (backup_name != nullptr && backup_name[0] != '\0') removeLeftoversBeside(backup_name);

    hidden_file_T new_file;
    const auto fill_new = [&](hidden_file_T& file) {
        return writeBytes(file, target, bytes, length, outcome);
    };
    if (!writeNew(target, exists, mode, true, outcome, new_file, fill_new)) return outcome;
    if (backup) {
        hidden_file_T copy;
        const auto fill_copy = [&](hidden_file_T& file) { return copyFile(target, file, kept, outcome); };
        const bool copied = writeNew(kept, true, mode, true, outcome, copy, fill_copy) &&
                            nameAndClose(kept, true, mode, outcome, copy, fill_copy);
        const int error = copied ? renameOver(copy.path, kept) : 0;
        if (!copied || error != 0) {
            if (copied) fail(outcome, "cannot rename a copy to", kept, error);
            discardHidden(copy);
            discardHidden(new_file);
            return outcome;
        }
    }
    const bool named = nameAndClose(target, exists, mode, outcome, new_file, fill_new);
    const int error = named ? renameOver(new_file.path, target) : 0;
    if (!named || error != 0) {
        if (named) fail(outcome, "cannot rename the new file to", target, error);
        if (backup) {
            const std::size_t used = std::strlen(outcome.reason);
            std::snprintf(outcome.reason + used, sizeof outcome.reason - used, " (%s now holds a copy of %s)",
                          kept.c_str(), target.c_str());
        }
        discardHidden(new_file);
        return outcome;
    }
    flushFolderOf(target);
    outcome.saved = true;
    outcome.backed_up = backup;
    tellPlace(target, outcome);
    return outcome;
}

void setFileSaver(file_saver_T new_saver) { saver = new_saver; }

save_outcome_T dosSaveFile(const char* name, const char* backup_name, const byte* bytes, std::size_t length) {
    if (saver != nullptr) return saver(name, backup_name, bytes, length);
    return saveFileAtomically(name, backup_name, bytes, length);
}
