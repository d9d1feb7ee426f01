// The recording's file while the run goes on, with Windows' own calls:
// names are UTF-8, opened as wide characters; a link or junction (any
// reparse point) under the name is refused as on the other systems.
#include "host/replay/live_file.h"

#include "pc/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int openLiveFile(const std::string& path, std::string& reason) {
    const std::wstring name = wideText(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        reason = "it is a link";
        return -1;
    }
    const int file = _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (file < 0) reason = std::strerror(errno);
    return file;
}

bool writeLiveFile(int file, const byte* bytes, std::size_t length, std::size_t at, std::string& reason) {
    if (_lseeki64(file, static_cast<__int64>(at), SEEK_SET) < 0) {
        reason = std::strerror(errno);
        return false;
    }
    while (length > 0) {
        const unsigned chunk = length > 65536 ? 65536U : static_cast<unsigned>(length);
        const int put = _write(file, bytes, chunk);
        if (put <= 0) {
            reason = std::strerror(put < 0 ? errno : ENOSPC);
            return false;
        }
        bytes += put;
        length -= static_cast<std::size_t>(put);
    }
    return true;
}

void closeLiveFile(int file) { _close(file); }

void removeLiveFile(const std::string& path) { DeleteFileW(wideText(path).c_str()); }

std::string whyNotAFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wideText(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return "";
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return "is a link";
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "is a folder";
    return "";
}
