// The running program's keys for the page's key list, from the help table
// that --help and the window's help come from: its own keys, then the
// gamepad's, one row a line, the keys and what they do apart by a tab.
#include "host/web/web_host.h"

#include "host/help/help_table.h"

#include <emscripten.h>

#include <string>

namespace {

const program_help_T* shown_help = nullptr;
std::string key_list;

void addRows(std::span<const key_help_T> rows) {
    for (const key_help_T& row : rows) {
        key_list += row.keys;
        key_list += '\t';
        key_list += row.what;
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
