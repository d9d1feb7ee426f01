// isoview's start-up: everything is read while the display is still in text
// mode, and the graphics mode comes last.
#include "graphics/graphic_data.h"
#include "isoview/isoview.h"
#include "platform/error.h"
#include "platform/video.h"
#include "world/map.h"
#include "world/person.h"

namespace isoview {

void initializeProgram() {
    clearGraphicData();
    for (int i = 1; i <= MAX_PERSON; i++) person[i] = nullptr;
    for (int i = 1; i <= MAX_PERSON; i++) person[i] = new TPerson(static_cast<int16>(i));
    for (int i = 1; i <= MAX_PERSON; i++) {
        const person_parameter_T& p = PERSON_PARAMETERS[i];
        person[i]->setParameter(p.name, p.hit_point, p.spell_point, p.level, p.experience);
    }
    for (int i = 0; i < MAX_BUFFER; i++) {
        if (!allocateVirtualBuffer(i)) occurError("Virtual Buffer Allocation Error");
    }
    clearDevice(0);
    loadGraphicData();
    map = new TMap;
    initGraph();
    uploadPalette(palette_data);
}

}  // namespace isoview
