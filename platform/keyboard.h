#pragma once
// Key codes from BIOS keystrokes.
#include "base/types.h"

// The key codes are named with a leading underscore, which sets them apart
// from the other constants; the naming check has no such form, so it is
// silenced for them here.
// NOLINTBEGIN(readability-identifier-naming)
constexpr int16 _TAB_KEY = 9;
constexpr int16 _ESC_KEY = 27;
constexpr int16 _SPACE_KEY = 32;
constexpr int16 _SCAN_CODE = 256;
constexpr int16 _UP_KEY = 328;
constexpr int16 _LEFT_KEY = 331;
constexpr int16 _RIGHT_KEY = 333;
constexpr int16 _DOWN_KEY = 336;
constexpr int16 _F2_KEY = 316;     // isoedit saves the map
constexpr int16 _CTRL_Y_KEY = 25;  // isoedit redoes (Ctrl+Shift+Z types it too)
constexpr int16 _CTRL_Z_KEY = 26;  // isoedit undoes
// NOLINTEND(readability-identifier-naming)

extern byte SCAN_CODE;  // pending scan code of an extended keystroke, 0 if none

boolean pressedKey();
byte readKey();
int16 getKey();
