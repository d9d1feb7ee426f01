// The running program's keys for the page's key list, from the help table
// that --help and the window's help come from: its own keys, then the
// gamepad's, one row a line, the keys and what they do apart by a tab.
// Where the page does a key's work its own way, its words say so: F2
// makes a download and keeps the map in the browser, with no MAP.BAK, and
// the report appears where the picture was.
#include "host/web/web_host.h"

#include "host/help/help_table.h"

#include <emscripten.h>

#include <cstring>
#include <string>

namespace {

const program_help_T* shown_help = nullptr;
std::string key_list;

constexpr const char* PAGE_SAVE =
    "save the map: a download named MAP.DAT, also kept in this browser as your world";
constexpr const char* TO_OUTPUT = "go to standard output";
constexpr const char* ON_PAGE = "appear where the picture was";

std::string pageWords(const key_help_T& row) {
    if (std::strcmp(row.keys, "F2") == 0) return PAGE_SAVE;
    std::string what = row.what;
    const std::size_t at = what.find(TO_OUTPUT);
    if (at != std::string::npos) what.replace(at, std::strlen(TO_OUTPUT), ON_PAGE);
    return what;
}

void addRows(std::span<const key_help_T> rows) {
    for (const key_help_T& row : rows) {
        key_list += row.keys;
        key_list += '\t';
        key_list += pageWords(row);
        key_list += '\n';
    }
}

}  // namespace

void webHelpInstall(const program_help_T& help) { shown_help = &help; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* webKeyList() {
    if (shown_help == nullptr) return "";
    if (key_list.empty()) {
        addRows(shown_help->keys);
        addRows(shown_help->pad);
    }
    return key_list.c_str();
}
