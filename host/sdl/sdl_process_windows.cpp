// The programs are Windows programs (no console window of their own opens
// when Explorer starts them), so standard output and error have to be found
// before anything is printed:
//
//   - handed over by whoever started the program (a redirection to a file
//     or a pipe, or a console the program shares): used as they are;
//   - started from a console (cmd, PowerShell) without a redirection: the
//     program attaches to that console and prints there;
//   - started from Explorer or a shortcut: everything printed goes into a
//     file in the user's temporary folder, and when the program ends, what
//     it holds (the report, any message) is shown in a message box and the
//     file removed.
//
// This runs while the program's static objects are made, at the start of
// main, so that --help and the messages of the start-up reach the user too.
// Text is UTF-8 ("isoedit — MAP.DAT"), and the console is told so.
#include "host/sdl/sdl_process.h"

#include "pc/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::wstring captured;       // the file that holds the output; empty when there is none
UINT console_code_page = 0;  // the console's own, given back at the end

bool usable(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

std::wstring programName() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name = name.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

void showCaptured() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::string text;
    {
        std::ifstream in(std::filesystem::path(captured), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The streams are closed first, or the file could not be removed.
    std::fclose(stdout);
    std::fclose(stderr);
    DeleteFileW(captured.c_str());
    if (text.empty()) return;
    // A message box wants Windows' line breaks.
    std::string lines;
    for (const char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    MessageBoxW(nullptr, wideText(lines).c_str(), programName().c_str(), MB_OK | MB_ICONINFORMATION);
}

void captureForMessageBox() {
    wchar_t folder[MAX_PATH + 1] = L"";
    if (GetTempPathW(MAX_PATH + 1, folder) == 0) return;
    captured = std::wstring(folder) + programName() + L"-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    // Both streams append, so neither writes over what the other wrote.
    if (_wfreopen(captured.c_str(), L"a", stdout) == nullptr ||
        _wfreopen(captured.c_str(), L"a", stderr) == nullptr) {
        captured.clear();
        return;
    }
    std::atexit(showCaptured);
}

void findStandardStreams() {
    const bool output = usable(STD_OUTPUT_HANDLE);
    const bool error = usable(STD_ERROR_HANDLE);
    if (output && error) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
        if (!output) _wfreopen(L"CONOUT$", L"w", stdout);
        if (!error) _wfreopen(L"CONOUT$", L"w", stderr);
        return;
    }
    if (!output && !error) captureForMessageBox();
}

void speakUtf8() {
    if (GetConsoleWindow() == nullptr) return;
    console_code_page = GetConsoleOutputCP();
    if (console_code_page == CP_UTF8 || SetConsoleOutputCP(CP_UTF8) == 0) return;
    std::atexit([] {
        std::fflush(stdout);
        SetConsoleOutputCP(console_code_page);
    });
}

struct standard_streams_T {
    standard_streams_T() {
        findStandardStreams();
        // Windows' C library buffers standard error when it is a file or a
        // pipe: a message ("saved MAP.DAT") would reach a log only when the
        // program ends. As on Linux, each message goes out when it is said.
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        speakUtf8();
    }
};
const standard_streams_T standard_streams;

}  // namespace

void prepareProcess() {}
