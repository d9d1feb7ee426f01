// F2: the map goes to MAP.DAT in the current folder through the PC's file
// service, which keeps the previous MAP.DAT as MAP.BAK and loses nothing
// when it cannot save. It is the current folder's MAP.DAT also when the
// world was read from the shipped world's folder (MAP_FILE_NAME then names
// that), so saving never writes where the world was installed. The title
// names the file and marks it while the map differs from the state last
// saved, going by the history (history.h).
#include "isoedit/history.h"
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

void refreshTitle() {
    unsaved_edits = !atSavedState();
    showTitle();
}

void noteEdit(const edit_T& edit) {
    recordEdit(edit);
    refreshTitle();
}

namespace {

// What the window shows about a save: where it went, and whether the map
// before it is kept.
void tellSaved(const save_outcome_T& outcome) {
    char text[sizeof outcome.place + 128];
    int used = std::snprintf(text, sizeof text, "Saved %s", SAVE_FILE_NAME);
    if (outcome.place[0] != '\0')
        used += std::snprintf(text + used, sizeof text - used, " in %s", outcome.place);
    if (outcome.backed_up && used > 0 && static_cast<std::size_t>(used) < sizeof text)
        std::snprintf(text + used, sizeof text - used, " \u00b7 %s holds the map before", BACKUP_FILE_NAME);
    showMessage(text, true);
}

}  // namespace

void saveMap() {
    byte file[MAP_FILE_SIZE];
    buildMapFile(*map, file);
    const save_outcome_T outcome = dosSaveFile(SAVE_FILE_NAME, BACKUP_FILE_NAME, file, MAP_FILE_SIZE);
    char message[sizeof outcome.reason + 64];
    if (outcome.saved) {
        std::snprintf(message, sizeof message, "%s: saved %s\n", PROGRAM.name, SAVE_FILE_NAME);
        markSaved();
        refreshTitle();
    } else {
        std::snprintf(message, sizeof message, "%s: %s not saved: %s\n", PROGRAM.name, SAVE_FILE_NAME,
                      outcome.reason);
    }
    writeErrorOutput(message);
    if (outcome.saved) {
        tellSaved(outcome);
    } else {
        std::snprintf(message, sizeof message, "%s not saved: %s", SAVE_FILE_NAME, outcome.reason);
        showMessage(message, true);
    }
}

}  // namespace isoedit
