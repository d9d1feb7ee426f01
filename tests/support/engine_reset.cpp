/*
 * Puts the engine's globals back to set starting values before each scripted run, so that what one
 * run leaves behind in the process does not reach the next. The reset comes before the power-on.
 */
#include "tests/support/engine_reset.h"

#include "graphics/graphic_data.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/video.h"
#include "render/scroll.h"
#include "world/map.h"
#include "world/person.h"

void resetEngine() {
    releaseMap();
    releasePersons();
    releaseGraphicData();
    freeVirtualBuffer();
    resetVideoState();
    SCAN_CODE = 0;
    resetRandom();
    setRandomSource(nullptr);
    VIEW_INSET = 0;
}

void enginePowerOn(const script_T& script) {
    resetEngine();
    scriptPowerOn(script);
}

run_result_T runEngine(const script_T& script, const std::function<void()>& body) {
    enginePowerOn(script);
    return scriptRun(body);
}
