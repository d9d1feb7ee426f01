// isoedit's start-up: the graphics mode comes right after the image is
// cleared, before the data file is read.
#include "graphics/graphic_data.h"
#include "isoedit/history.h"
#include "isoedit/isoedit.h"
#include "platform/error.h"
#include "platform/video.h"
#include "world/map.h"
#include "world/person.h"

namespace isoedit {

void initializeProgram() {
    clearGraphicData();
    for (int i = 1; i <= MAX_PERSON; i++) person[i] = nullptr;
    for (int i = 0; i < MAX_BUFFER; i++) {
        if (!allocateVirtualBuffer(i)) runTimeError(RUNTIME_OUT_OF_MEMORY, "initializeProgram");
    }
    clearDevice(0);
    initGraph();
    loadGraphicData();
    uploadPalette(palette_data);
    for (int i = 1; i <= MAX_PERSON; i++) person[i] = new TPerson(static_cast<int16>(i));
    for (int i = 1; i <= MAX_PERSON; i++) {
        const person_parameter_T& p = PERSON_PARAMETERS[i];
        person[i]->setParameter(p.name, p.hit_point, p.spell_point, p.level, p.experience);
    }
    map = new TMap;
    clearHistory(!unsaved_edits);  // a made-up world is in no file
    showTitle();
    showStatus(*person[MAIN_CHARACTER]);
}

}  // namespace isoedit
