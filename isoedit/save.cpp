// F2: the map goes to MAP.DAT, the file it came from (or the one a
// generated world is meant for), through the PC's file service, which keeps
// the previous MAP.DAT as MAP.BAK and loses nothing when it cannot save.
// The title names the file and marks it while there are unsaved edits.
#include "isoedit/isoedit.h"
#include "pc/pc.h"
#include "world/map.h"

#include <cstdio>

namespace isoedit {

const char* BACKUP_FILE_NAME = "MAP.BAK";

bool unsaved_edits = false;

void showTitle() {
    char title[128];
    std::snprintf(title, sizeof title, "%s \u2014 %s%s", PROGRAM.name, MAP_FILE_NAME,
                  unsaved_edits ? " *" : "");
    setProgramTitle(title);
}

void noteEdit() {
    if (unsaved_edits) return;
    unsaved_edits = true;
    showTitle();
}

void saveMap() {
    byte file[MAP_FILE_SIZE];
    buildMapFile(*map, file);
    const save_outcome_T outcome = dosSaveFile(MAP_FILE_NAME, BACKUP_FILE_NAME, file, MAP_FILE_SIZE);
    char message[sizeof outcome.reason + 64];
    if (outcome.saved) {
        std::snprintf(message, sizeof message, "%s: saved %s\n", PROGRAM.name, MAP_FILE_NAME);
        unsaved_edits = false;
        showTitle();
    } else {
        std::snprintf(message, sizeof message, "%s: %s not saved: %s\n", PROGRAM.name, MAP_FILE_NAME,
                      outcome.reason);
    }
    writeErrorOutput(message);
}

}  // namespace isoedit
