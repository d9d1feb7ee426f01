// The PC switched on: every part that keeps state of its own starts afresh
// (the hosts' hooks stay as they were installed).
#include "pc/internal.h"

void powerOn(const card_config_T& config) {
    cardReset(config);
    resetColourTable();
    clearKeystrokes();
    resetKeyboardChecks();
    resetFileWrites();
    resetServices();
    resetProgramTexts();
}
