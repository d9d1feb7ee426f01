/*
 * Each conversion asks Windows twice: once without a buffer to learn the length, then again to
 * fill a vector of that size. The input length of -1 makes that count include the terminating
 * zero, so the result can be built from the buffer as a C string.
 */
#include "pc/windows_text.h"

#include <windows.h>

#include <vector>

std::wstring wideText(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 0) return L"";
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    return wide.data();
}

std::string utf8Text(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return "";
    std::vector<char> narrow(static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    return narrow.data();
}

std::string windowsErrorText(unsigned long error) {
    wchar_t* message = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    // A length of 0 means no text was produced for the code; message is then still null, which
    // LocalFree accepts.
    std::string text = length > 0 ? utf8Text(message) : "error " + std::to_string(error);
    LocalFree(message);
    // Windows ends its messages with a full stop and a line break.
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}
