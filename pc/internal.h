#pragma once
// The calls between the PC's own parts. Only pc/ includes this header; hosts
// and the engine reach the PC through pc/pc.h.
#include "pc/pc.h"

// host_hooks.cpp: the host hooks.
void callKeystrokeHook();
void notifyModeSet(word mode);
void notifyKeystrokeRead(word keystroke);

// Power-on steps of the parts that keep state of their own (power_on.cpp).
void cardReset(const card_config_T& config);  // card.cpp
void resetColourTable();                      // colour_table.cpp
void resetKeyboardChecks();                   // keyboard_buffer.cpp
bool keyboardHeld();                          // keyboard_buffer.cpp: a recording plays it
void resetFileWrites();                       // file_save.cpp
void resetServices();                         // services.cpp: memory and file closes as they fail
int closeFault();                             // services.cpp: what failFileClosesWith asks a close to give
void resetProgramTexts();                     // host_hooks.cpp: title and status
