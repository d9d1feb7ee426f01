// isoedit's F2 on the page: the page has no folder of the user's to write
// into, so the map the program saves is offered as a download under the
// file's own name; the browser asks where to keep it. A backup has no
// meaning there and is not made.
#include "host/web/web_save.h"

#include "pc/pc.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>

namespace {

// The page answers where the file went ("this browser ... downloaded as
// MAP.DAT"), which goes into `place` for the program's message; nothing
// when it could not offer it.
// clang-format off
EM_JS(int, offerDownload, (const char* name, const byte* bytes, std::size_t length, char* place, int place_size), {
    if (!Module.onSaveFile) return 0;
    const where = Module.onSaveFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length), Module);
    if (!where) return 0;
    if (typeof where === 'string') stringToUTF8(where, place, place_size);
    return 1;
});

EM_JS(void, showTitle, (const char* title, int unsaved), {
    if (Module.onTitle) Module.onTitle(UTF8ToString(title), unsaved !== 0, Module);
});
// clang-format on

save_outcome_T saveAsDownload(const char* name, const char*, const byte* bytes, std::size_t length) {
    save_outcome_T outcome;
    const char* slash = std::strrchr(name, '/');
    outcome.saved = offerDownload(slash != nullptr ? slash + 1 : name, bytes, length, outcome.place,
                                  static_cast<int>(sizeof outcome.place)) != 0;
    if (!outcome.saved)
        std::snprintf(outcome.reason, sizeof outcome.reason, "the page could not offer it as a download");
    return outcome;
}

}  // namespace

void webSaveInstall() { setFileSaver(saveAsDownload); }

void webTitleChanged(const char* title) { showTitle(title, titleMarksUnsaved(title) ? 1 : 0); }
