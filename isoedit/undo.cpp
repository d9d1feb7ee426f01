// Ctrl+Z and Ctrl+Y: a step of the history taken back or made again. The
// cell changes on the screen before persons 2 and 3 take their step, as an
// edit does, the title follows the history, and the host is told what
// changed ("Undo: height at 48,52: 3 → 2").
#include "isoedit/history.h"
#include "isoedit/isoedit.h"
#include "pc/pc.h"
#include "render/scroll.h"
#include "world/map.h"

#include <cstdio>

namespace isoedit {

namespace {

void describe(const char* deed, TMapAttribute attribute, int16 x, int16 y, byte from, byte to) {
    char message[128];
    if (attribute == Emap_tile) {
        char from_spare[16];
        char to_spare[16];
        std::snprintf(message, sizeof message, "%s: tile at %d,%d: %s \u2192 %s", deed, x, y,
                      groundName(from, from_spare, sizeof from_spare),
                      groundName(to, to_spare, sizeof to_spare));
    } else {
        std::snprintf(message, sizeof message, "%s: height at %d,%d: %d \u2192 %d", deed, x, y, from, to);
    }
    showMessage(message, false);
}

void apply(const char* deed, const edit_T& step, byte from, byte to) {
    map->writeMap(step.attribute, step.x, step.y, to);
    drawScroll();
    refreshTitle();
    describe(deed, step.attribute, step.x, step.y, from, to);
}

}  // namespace

void undoEdit() {
    const edit_T* step = undoStep();
    if (step == nullptr) {
        char message[96];
        if (historyTrimmed()) {
            std::snprintf(message, sizeof message, "Nothing more to undo: only the last %d changes are kept",
                          HISTORY_STEPS);
        } else {
            std::snprintf(message, sizeof message, "Nothing to undo");
        }
        showMessage(message, false);
        return;
    }
    apply("Undo", *step, step->after, step->before);
}

void redoEdit() {
    const edit_T* step = redoStep();
    if (step == nullptr) {
        showMessage("Nothing to redo", false);
        return;
    }
    apply("Redo", *step, step->before, step->after);
}

}  // namespace isoedit
