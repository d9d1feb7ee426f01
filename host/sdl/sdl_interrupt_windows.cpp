// Ctrl+C, Ctrl+Break and closing the console window are control events
// that Windows hands to a thread of its own: the handler only sets the
// flag. A console closed under the program gives it a few seconds before
// Windows ends it, which is time enough for the report.
#include "host/sdl/sdl_interrupt.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> interrupted{false};

BOOL WINAPI onControl(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        // The second one goes to Windows' own handler, which ends the process.
        return interrupted.exchange(true) ? FALSE : TRUE;
    }
    if (event == CTRL_CLOSE_EVENT) {
        interrupted.store(true);
        Sleep(4000);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void catchInterrupt() { SetConsoleCtrlHandler(onControl, TRUE); }

bool interruptAsked() { return interrupted.load(std::memory_order_relaxed); }

std::thread startThreadWithoutInterrupt(void (*body)()) { return std::thread(body); }
