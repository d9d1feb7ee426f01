// Whether the run holds work not yet saved: the title's mark, unless a
// recording plays the keyboard. A replay's work is the recording's, and a
// replay saves nothing: ending it loses nothing of the user's.
#include "pc/internal.h"

bool unsavedWorkMarked() { return titleMarksUnsaved(programTitle()) && !keyboardHeld(); }
