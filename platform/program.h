#pragma once
// What makes a program itself. Each driver (isoview/, isoedit/) fills one of
// these in one place and installs it before start-up; the engine reads it
// where the two programs' rules differ, with both branches side by side.
#include "base/types.h"

class TPerson;
class TMap;

struct program_T {
    const char* name;                // "isoview" or "isoedit": window title
    word shift_fallback;             // shift_bank when no granularity matches: 16 / 15
    void (*before_error_message)();  // occurError's first step; nullptr: none
    int error_exit_status;           // exit status of occurError
    const char* file_not_found;      // message when _TAMO.DAT cannot be opened
    bool runtime_errors;             // short reads and failed allocations stop with
                                     // "Runtime error 100/203" instead of a message
    bool editor_view;                // the editor's copy test, person offset, VIEW_INSET
    // What the map constructor does when MAP.DAT cannot be opened:
    // nullptr ends the process with status 1; otherwise it fills the map.
    void (*make_missing_map)(TMap& map);
    // The main character's key after the arrows were walked: returns doAction's result.
    int16 (*main_character_key)(TPerson& self, int16 key_code);
};

extern const program_T* program;  // installed by the running driver
