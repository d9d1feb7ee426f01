// F2: the map goes to MAP.DAT in the current folder through the PC's file
// service, which keeps the previous MAP.DAT as MAP.BAK and loses nothing
// when it cannot save. It is the current folder's MAP.DAT also when the
// world was read from the shipped world's folder (MAP_FILE_NAME then names
// that), so saving never writes where the world was installed. The title
// names the file and marks it while there are unsaved edits.
#include "isoedit/isoedit.h"
#include "pc/pc.h"
#include "world/map.h"

#include <cstdio>

namespace isoedit {

const char* SAVE_FILE_NAME = "MAP.DAT";
const char* BACKUP_FILE_NAME = "MAP.BAK";

bool unsaved_edits = false;

void showTitle() {
    char title[128];
    std::snprintf(title, sizeof title, "%s \u2014 %s%s", PROGRAM.name, SAVE_FILE_NAME,
                  unsaved_edits ? UNSAVED_MARK : "");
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
    const save_outcome_T outcome = dosSaveFile(SAVE_FILE_NAME, BACKUP_FILE_NAME, file, MAP_FILE_SIZE);
    char message[sizeof outcome.reason + 64];
    if (outcome.saved) {
        std::snprintf(message, sizeof message, "%s: saved %s\n", PROGRAM.name, SAVE_FILE_NAME);
        unsaved_edits = false;
        showTitle();
    } else {
        std::snprintf(message, sizeof message, "%s: %s not saved: %s\n", PROGRAM.name, SAVE_FILE_NAME,
                      outcome.reason);
    }
    writeErrorOutput(message);
}

}  // namespace isoedit
