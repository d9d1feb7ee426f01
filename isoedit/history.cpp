// Steps are numbered from the start of the run: step n takes the map from
// state n to state n + 1 and lives in ring[n % HISTORY_STEPS]. The ring
// holds steps first .. last - 1; the map stands at state `current` between
// them. The saved state is a state number too, or NONE once no sequence of
// undo and redo can reach it again.
#include "isoedit/history.h"

namespace isoedit {

namespace {

constexpr int64 NONE = -1;

edit_T ring[HISTORY_STEPS];
int64 first = 0;
int64 current = 0;
int64 last = 0;
int64 saved_state = 0;

}  // namespace

void clearHistory(bool saved) {
    first = current = last = 0;
    saved_state = saved ? 0 : NONE;
}

void recordEdit(const edit_T& edit) {
    if (saved_state > current) saved_state = NONE;  // it lay among the steps now dropped
    ring[current % HISTORY_STEPS] = edit;
    current++;
    last = current;
    if (last - first > HISTORY_STEPS) first = last - HISTORY_STEPS;
}

const edit_T* undoStep() {
    if (current == first) return nullptr;
    current--;
    return &ring[current % HISTORY_STEPS];
}

const edit_T* redoStep() {
    if (current == last) return nullptr;
    return &ring[current++ % HISTORY_STEPS];
}

bool historyTrimmed() { return first > 0; }

bool atSavedState() { return current == saved_state; }

void markSaved() { saved_state = current; }

}  // namespace isoedit
