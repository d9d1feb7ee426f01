#pragma once
// isoedit: walk the world and change its ground and the view.
#include "base/types.h"
#include "platform/program.h"

#include <cstddef>

class TPerson;

namespace isoedit {

struct edit_T;

extern const program_T PROGRAM;  // what makes isoedit itself

extern int64 counter;     // passes of the main loop
extern int32 start_time;  // the first stamp, then the loop's elapsed hundredths

void initializeProgram();
void closeProgram();
[[noreturn]] void programMain();

// Saving (save.cpp): F2 writes the map to MAP.DAT, keeping the old one as
// MAP.BAK; the title shows the file, marked while edits are unsaved.
extern const char* SAVE_FILE_NAME;    // "MAP.DAT", in the current folder
extern const char* BACKUP_FILE_NAME;  // "MAP.BAK"
extern bool unsaved_edits;
void saveMap();
void noteEdit(const edit_T& edit);  // a tile or height changed (history.h)
void showTitle();                   // "isoedit — MAP.DAT", with " *" while edits are unsaved
void refreshTitle();                // unsaved_edits and the title as the history stands

// Ctrl+Z and Ctrl+Y (undo.cpp): the history's last step taken back, the
// last one taken back made again.
void undoEdit();
void redoEdit();

// The status line for the hosts (status.cpp), after each of the main
// character's keys; a tile's name, or "tile N" (in `spare`) for a byte
// that is none of the six.
void showStatus(const TPerson& self);
const char* groundName(byte tile, char* spare, std::size_t size);

// The main character's command for a key (the arrows were walked already):
// 27 for Escape, 0 for every other key.
int16 runCommand(TPerson& self, int16 key_code);

}  // namespace isoedit
