// A screenshot's file on Windows: the temporary file is hidden, and
// MoveFileExW without MOVEFILE_REPLACE_EXISTING names it in one step that
// fails when the name is taken. Paths are UTF-8, passed as wide characters.
#include "host/sdl/sdl_screenshot_place.h"

#include "pc/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

// A file goes through three steps: createTemporary hands out an open stream, finishTemporary
// closes it whatever happened, and nameWithoutReplacing moves it to its final name. The close must
// come before the move, because the file is opened without sharing and Windows refuses to rename
// it while that handle is open.
const char FOLDER_SEPARATOR = '\\';

namespace {
std::string lastError() { return windowsErrorText(GetLastError()); }
}  // namespace

std::FILE* createTemporary(const std::string& folder, const std::string& name, std::string& path,
                           std::string& error) {
    // A name already in use moves on to the next number: for "a.png" in process 812,
    // ".a.png.812-0", then ".a.png.812-1". Any other failure ends the loop at once.
    for (int attempt = 0; attempt < 100; attempt++) {
        path = folder + FOLDER_SEPARATOR + "." + name + "." + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(attempt);
        const HANDLE handle = CreateFileW(wideText(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
        if (handle == INVALID_HANDLE_VALUE) break;
        // The descriptor takes over the handle, so on failure _close releases both; CloseHandle is
        // right only when no descriptor was made.
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        std::FILE* file = descriptor >= 0 ? _fdopen(descriptor, "wb") : nullptr;
        if (file != nullptr) return file;
        error = "cannot open the new file";
        if (descriptor >= 0) {
            _close(descriptor);
        } else {
            CloseHandle(handle);
        }
        removeFile(path);
        return nullptr;
    }
    error = lastError();
    return nullptr;
}

bool finishTemporary(std::FILE* file, bool written, std::string& error) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (written && std::fflush(file) != 0) {
        error = "cannot write the file";
        written = false;
    }
    // fflush only hands the C library's buffer to Windows; this second flush sends it on to the
    // disk, so the order matters.
    if (written && FlushFileBuffers(handle) == 0) {
        error = lastError();
        written = false;
    }
    // fclose stands first in the condition so that it runs even after a failure, whose earlier
    // reason is then kept.
    if (std::fclose(file) != 0 && written) {
        error = "cannot close the file";
        written = false;
    }
    return written;
}

bool nameWithoutReplacing(const std::string& temporary, const std::string& path, bool& taken,
                          std::string& error) {
    taken = false;
    const std::wstring from = wideText(temporary);
    if (MoveFileExW(from.c_str(), wideText(path).c_str(), MOVEFILE_WRITE_THROUGH) != 0) {
        // The shot itself is not hidden; only its temporary file was.
        SetFileAttributesW(wideText(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        return true;
    }
    // Read at once, before another call can replace the thread's last error.
    const DWORD failure = GetLastError();
    taken = failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS;
    error = windowsErrorText(failure);
    return false;
}

void removeFile(const std::string& path) { DeleteFileW(wideText(path).c_str()); }
