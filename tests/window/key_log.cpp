// isoview in its window, as its own main runs it, with every keystroke the
// engine reads (INT 16h 00h) written to FILE as four hex digits a line,
// scan code first, as it is read:
//
//   key_log FILE
//
// Built for Linux and for Windows, so that a test can type the same keys
// into both and hold what the engine got on one against the other.
#include "host/help/help_table.h"
#include "host/sdl/sdl_host.h"
#include "isoview/isoview.h"
#include "pc/pc.h"

#include <cstdio>

namespace {

std::FILE* log_file = nullptr;
void (*inner)(word keystroke) = nullptr;

void logKeystroke(word keystroke) {
    std::fprintf(log_file, "%04X\n", keystroke);
    std::fflush(log_file);
    if (inner != nullptr) inner(keystroke);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (log_file = std::fopen(argv[1], "w")) == nullptr) {
        std::fprintf(stderr, "usage: key_log FILE (a file that can be written)\n");
        return 2;
    }
    sdlHostInstall(isoview::PROGRAM.name, run_settings_T{});
    sdlHostHelp(ISOVIEW_HELP);
    host_hooks_T hooks = hostHooks();
    inner = hooks.keystroke_read;
    hooks.keystroke_read = logKeystroke;
    setHostHooks(hooks);
    isoview::programMain();
}
