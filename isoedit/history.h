#pragma once
// The edits of a run, for Ctrl+Z and Ctrl+Y: every change of a cell's tile
// or height, with the byte it held before and after. The history keeps the
// last HISTORY_STEPS steps in a ring of fixed size, so a run of any length
// allocates nothing for it; a new edit after an undo drops the steps that
// could have been redone. It also knows the step at which the map was as
// its file holds it, so that undoing back to there leaves nothing unsaved.
#include "base/types.h"
#include "world/map.h"

namespace isoedit {

constexpr int HISTORY_STEPS = 4096;

struct edit_T {
    int16 x, y;
    TMapAttribute attribute;  // Emap_tile or Emap_height
    byte before, after;
};

// A new run: nothing to undo or redo. `saved`: the map is what its file
// holds (false for a made-up world, which is in no file).
void clearHistory(bool saved);
// A change the program just made to the map.
void recordEdit(const edit_T& edit);
// The step to take back (write `before`), or nullptr when there is none;
// the history then stands before it.
const edit_T* undoStep();
// The step to make again (write `after`), or nullptr when there is none.
const edit_T* redoStep();
// Whether steps older than the oldest kept one were let go.
bool historyTrimmed();
// Whether the map is what was last saved (or loaded), going by its steps.
bool atSavedState();
// The map was saved as it stands.
void markSaved();

}  // namespace isoedit
