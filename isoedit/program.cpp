// isoedit's rules and its main loop.
#include "isoedit/isoedit.h"

#include "pc/pc.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "render/scroll.h"
#include "world/map.h"
#include "world/person.h"

namespace isoedit {

namespace {
// A generated world is in no file yet.
void generateMissingMap(TMap& map) {
    map.generateMap();
    unsaved_edits = true;
}
}  // namespace

const program_T PROGRAM = {
    .name = "isoedit",
    .shift_fallback = 15,
    .before_error_message = closeGraph,  // the graphics mode is set before the data file is read
    .error_exit_status = 1,              // a fatal start-up failure is no success
    .file_not_found = "File not found : TAMO.DAT",
    .runtime_errors = true,  // short reads and failed allocations: run-time errors 100 and 203
    .editor_view = true,
    .make_missing_map = generateMissingMap,
    .main_character_key = runCommand,
};

int64 counter = 0;
int32 start_time = 0;

void programMain() {
    program = &PROGRAM;
    counter = 0;
    start_time = 0;
    unsaved_edits = false;
    int16 code = 0;
    initializeProgram();
    start_time = getCurrentTime();
    do {
        drawScroll();
        if (pressedKey()) {
            // All three act, persons 2 and 3 also after Escape was read.
            for (int i = 1; i <= MAX_PERSON; i++) {
                if (person[i]->doAction() == _ESC_KEY) code = _ESC_KEY;
            }
        }
        counter++;
    } while (code != _ESC_KEY);
    start_time = elapsedHundredths(start_time, getCurrentTime());
    closeProgram();
    processExit(0);
}

}  // namespace isoedit
