// Saving a file so that no failure loses anything, with Windows' own calls.
// For NAME and BACKUP:
//
//   1. NAME and BACKUP must each be absent or a regular file. A folder, a
//      link or junction (any reparse point), or a device under either name
//      is left alone and the save refused; so is a file that another
//      program holds open in a way that stops it being replaced.
//   2. The new bytes go into a temporary file beside NAME (".NAME.<pid>.tmp"
//      in NAME's folder), written through to the disk and closed.
//   3. If NAME exists, its bytes are copied the same way into a temporary
//      file beside BACKUP, which then replaces BACKUP.
//   4. The first temporary file replaces NAME.
//
// A replace is MoveFileExW with MOVEFILE_REPLACE_EXISTING, which on one
// volume renames in one step (NAME is at every moment either the old file
// or the new one), and MOVEFILE_WRITE_THROUGH, which returns only once the
// rename is on the disk. A failure in steps 1 to 3 removes the temporary
// files and leaves NAME and BACKUP as they were; should step 4 fail after
// step 3, BACKUP holds a copy of NAME, which is still as it was, and the
// reason says so. Names are UTF-8, passed to Windows as wide characters.
#include "pc/internal.h"
#include "pc/windows_text.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

long write_budget = -1;  // bytes that may still be written; -1: no limit
file_saver_T saver = nullptr;

constexpr DWORD COPY_CHUNK = 65536;
constexpr DWORD REPLACE = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

struct place_T {
    std::string path;
    std::string temporary;  // beside path
};

place_T placeOf(const char* name) {
    const std::string path = name;
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return {path, folder + "." + base + "." + std::to_string(GetCurrentProcessId()) + ".tmp"};
}

void fail(save_outcome_T& outcome, const char* what, const std::string& name, DWORD error) {
    outcome.saved = false;
    if (error == 0) {
        std::snprintf(outcome.reason, sizeof outcome.reason, "%s %s", name.c_str(), what);
    } else {
        std::snprintf(outcome.reason, sizeof outcome.reason, "%s %s: %s", what, name.c_str(),
                      windowsErrorText(error).c_str());
    }
}

// Absent (false in `exists`) or a regular file; anything else refuses.
bool absentOrRegular(const std::string& path, bool& exists, save_outcome_T& outcome) {
    exists = false;
    const DWORD attributes = GetFileAttributesW(wideText(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return true;
        fail(outcome, "cannot look at", path, error);
        return false;
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) !=
        0) {
        fail(outcome, "is not a regular file", path, 0);
        return false;
    }
    exists = true;
    return true;
}

// A write that the test budget may cut short as a full disk would.
bool budgetedWrite(HANDLE file, const byte* bytes, DWORD length, DWORD& written) {
    if (write_budget >= 0 && static_cast<unsigned long>(write_budget) < length) length = write_budget;
    if (length == 0) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    if (WriteFile(file, bytes, length, &written, nullptr) == 0) return false;
    if (write_budget >= 0) write_budget -= static_cast<long>(written);
    return true;
}

bool writeAll(HANDLE file, const byte* bytes, std::size_t length) {
    while (length > 0) {
        const DWORD piece = length > COPY_CHUNK ? COPY_CHUNK : static_cast<DWORD>(length);
        DWORD written = 0;
        if (!budgetedWrite(file, bytes, piece, written)) return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes += written;
        length -= written;
    }
    return true;
}

// A new file at `place.temporary` holding what `fill` writes, on the disk
// and closed; removed again on any failure. `fill` says what failed
// itself. A failure names the file the user knows, `place.path`, never the
// temporary one.
template <typename fill_T>
bool writeTemporary(const place_T& place, save_outcome_T& outcome, fill_T fill) {
    const std::wstring wide = wideText(place.temporary);
    // A file left by an earlier process of the same number is no one's.
    DeleteFileW(wide.c_str());
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail(outcome, "cannot write", place.path, GetLastError());
        return false;
    }
    bool good = fill(file);
    if (good && FlushFileBuffers(file) == 0) {
        fail(outcome, "cannot flush to the disk", place.path, GetLastError());
        good = false;
    }
    if (CloseHandle(file) == 0 && good) {
        fail(outcome, "cannot write", place.path, GetLastError());
        good = false;
    }
    if (!good) DeleteFileW(wide.c_str());
    return good;
}

bool writeBytes(HANDLE file, const std::string& name, const byte* bytes, std::size_t length,
                save_outcome_T& outcome) {
    if (writeAll(file, bytes, length)) return true;
    fail(outcome, "cannot write", name, GetLastError());
    return false;
}

bool copyFile(const std::string& from, HANDLE to, const std::string& to_name, save_outcome_T& outcome) {
    const HANDLE file = CreateFileW(
        wideText(from).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail(outcome, "cannot read", from, GetLastError());
        return false;
    }
    static byte chunk[COPY_CHUNK];
    bool good = true;
    for (;;) {
        DWORD got = 0;
        if (ReadFile(file, chunk, sizeof chunk, &got, nullptr) == 0) {
            fail(outcome, "cannot read", from, GetLastError());
            good = false;
            break;
        }
        if (got == 0) break;
        if (!writeBytes(to, to_name, chunk, got, outcome)) {
            good = false;
            break;
        }
    }
    // A read error that a network folder tells only at the close fails the
    // copy as one told by a read; so does the close fault that the tests
    // ask for (failFileClosesWith, an errno value).
    const bool closed = CloseHandle(file) != 0;
    const DWORD close_error = closed ? 0 : GetLastError();
    const int fault = closeFault();
    if (good && !closed) {
        fail(outcome, "cannot read", from, close_error);
        good = false;
    } else if (good && fault != 0) {
        outcome.saved = false;
        std::snprintf(outcome.reason, sizeof outcome.reason, "cannot read %s: %s", from.c_str(),
                      std::strerror(fault));
        good = false;
    }
    return good;
}

// Another program that has NAME open without letting others delete it (as
// most do) stops Windows from replacing it. That is found out before
// anything is written, so such a save changes nothing.
bool replaceable(const std::string& path, save_outcome_T& outcome) {
    const HANDLE file =
        CreateFileW(wideText(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail(outcome, "cannot replace", path, GetLastError());
        return false;
    }
    CloseHandle(file);
    return true;
}

bool replace(const std::string& from, const std::string& to) {
    return MoveFileExW(wideText(from).c_str(), wideText(to).c_str(), REPLACE) != 0;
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
    if (!absentOrRegular(target.path, exists, outcome)) return outcome;
    if (exists && !replaceable(target.path, outcome)) return outcome;
    const bool backup = exists && backup_name != nullptr && backup_name[0] != '\0';
    place_T kept;
    if (backup) {
        kept = placeOf(backup_name);
        bool backup_exists = false;
        if (!absentOrRegular(kept.path, backup_exists, outcome)) return outcome;
        if (backup_exists && !replaceable(kept.path, outcome)) return outcome;
    }
    if (!writeTemporary(target, outcome,
                        [&](HANDLE file) { return writeBytes(file, target.path, bytes, length, outcome); })) {
        return outcome;
    }
    if (backup) {
        const bool copied = writeTemporary(
            kept, outcome, [&](HANDLE file) { return copyFile(target.path, file, kept.path, outcome); });
        if (!copied || !replace(kept.temporary, kept.path)) {
            if (copied) fail(outcome, "cannot rename a copy to", kept.path, GetLastError());
            DeleteFileW(wideText(kept.temporary).c_str());
            DeleteFileW(wideText(target.temporary).c_str());
            return outcome;
        }
    }
    if (!replace(target.temporary, target.path)) {
        fail(outcome, "cannot rename the new file to", target.path, GetLastError());
        if (backup) {
            const std::size_t used = std::strlen(outcome.reason);
            std::snprintf(outcome.reason + used, sizeof outcome.reason - used, " (%s now holds a copy of %s)",
                          kept.path.c_str(), target.path.c_str());
        }
        DeleteFileW(wideText(target.temporary).c_str());
        return outcome;
    }
    outcome.saved = true;
    return outcome;
}

void setFileSaver(file_saver_T new_saver) { saver = new_saver; }

save_outcome_T dosSaveFile(const char* name, const char* backup_name, const byte* bytes, std::size_t length) {
    if (saver != nullptr) return saver(name, backup_name, bytes, length);
    return saveFileAtomically(name, backup_name, bytes, length);
}
