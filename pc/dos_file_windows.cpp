// DOS opens files only: a folder, a pipe or a device (CON, NUL, COM1...)
// under a data file's name cannot be opened, so the programs take it as
// missing. The name is opened first and what was opened is then checked,
// as on the other systems; the name is UTF-8 and opened as wide characters.
#include "pc/pc.h"
#include "pc/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

std::FILE* dosOpenForReading(const char* name) {
    const HANDLE handle = CreateFileW(wideText(name).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK || GetFileInformationByHandle(handle, &information) == 0 ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "rb");
    if (file == nullptr) _close(descriptor);
    return file;
}
