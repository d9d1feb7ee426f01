// isoview's rules and its main loop.
#include "isoview/isoview.h"

#include "pc/pc.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "render/scroll.h"
#include "world/person.h"

namespace isoview {

namespace {
// Every key is handed back as it was read; the loop ends on Escape.
int16 returnKeyCode(TPerson&, int16 key_code) { return key_code; }
}  // namespace

const program_T PROGRAM = {
    .name = "isoview",
    .shift_fallback = 16,
    .before_error_message = nullptr,  // every error comes while still in text mode
    .error_exit_status = 1,
    .file_not_found = "File not found.",
    .runtime_errors = false,
    .editor_view = false,
    .make_missing_map = nullptr,  // no MAP.DAT: exit status 1, no message
    .main_character_key = returnKeyCode,
};

int64 counter = 0;
int32 start_time = 0;

void programMain() {
    program = &PROGRAM;
    counter = 0;
    start_time = 0;
    int16 code = 0;
    initializeProgram();
    start_time = getCurrentTime();
    do {
        drawScroll();
        if (pressedKey()) {
            for (int i = 1; i <= MAX_PERSON; i++) {
                const int16 result = person[i]->doAction();
                if (person[i]->returnNumber() == MAIN_CHARACTER) code = result;
            }
        }
        counter++;
    } while (code != _ESC_KEY);
    start_time = elapsedHundredths(start_time, getCurrentTime());
    closeProgram();
    processExit(0);
}

}  // namespace isoview
