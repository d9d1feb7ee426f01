#pragma once
// The Windows build's bridge between the PC's text, UTF-8 throughout (file
// names, messages), and Windows' wide-character calls, which take names in
// any language whatever the system's code page. Only files of the Windows
// build include it.
#include <string>

// UTF-8 as UTF-16 for a W call; invalid bytes become U+FFFD.
std::wstring wideText(const char* text);
inline std::wstring wideText(const std::string& text) { return wideText(text.c_str()); }
// UTF-16 from a W call as UTF-8.
std::string utf8Text(const wchar_t* text);
// What Windows says of an error code (GetLastError()), in one line.
std::string windowsErrorText(unsigned long error);
