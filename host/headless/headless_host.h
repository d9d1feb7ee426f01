#pragma once
// The headless host: keystrokes delivered before chosen passes of the main
// loop, a clock the caller sets, video memory and colour table readable, and
// process exits caught instead of ending the process. It knows only the PC;
// tests reset the engine themselves (tests/support/engine_reset.h).
#include "pc/key_table.h"
#include "pc/pc.h"

#include <functional>
#include <string>
#include <vector>

// Thrown by the caught process exit.
struct program_exit_T {
    int status;
};

// A pass of a program's main loop begins at the first keystroke check after
// the display window moved (every flip moves it), so pass n is the n-th
// such check: the check that follows the n-th frame of the main loop.
struct script_key_T {
    int pass;  // becomes waiting right before that pass's keystroke check (1 = first)
    byte character;
    byte scan_code;
};

struct script_T {
    card_config_T card;  // the programs' card unless a test says otherwise
    std::vector<script_key_T> keys;
    int32 start_hundredths = 12 * 360000;   // time of day at power on (12:00:00.00)
    int32 hundredths_per_pass = 1;          // the clock advances this much at every pass
    std::function<void(int pass)> on_pass;  // called at each pass, after keys are delivered
    int max_passes = 100000;                // more passes than this fail the run (a hang)
};

struct run_result_T {
    int exit_status = -1;               // -1: the program returned without exiting
    std::string output;                 // standard output written so far
    std::string errors;                 // standard error written so far
    std::vector<std::string> messages;  // what the program showed the user (showMessage)
    int passes = 0;                     // keystroke-check passes seen
    bool hung = false;                  // ran past max_passes, or waited for a key forever
};

// Scripted keys, as the hosts type them (pc/key_table.h, hostKeystrokeFor).
// A key by its KeyboardEvent.code ("Home", "KeyA", "Numpad8") in a shift
// state; throws std::invalid_argument for a key that types nothing so.
script_key_T keyPress(int pass, const char* code, const shift_state_T& state = {});
script_key_T keyArrowUp(int pass);
script_key_T keyArrowDown(int pass);
script_key_T keyArrowLeft(int pass);
script_key_T keyArrowRight(int pass);
script_key_T keyEscape(int pass);
script_key_T keyChar(int pass, char character);  // with the scan code of the US key that types it

// Power on a fresh PC with this script's card, clock and keys, capturing
// output and catching exits.
void scriptPowerOn(const script_T& script);
// Runs `body` (a program's main, or any engine code) over the powered-on PC.
run_result_T scriptRun(const std::function<void()>& body);
// Both at once.
run_result_T runScripted(const script_T& script, const std::function<void()>& body);

// Sets the clock (hundredths since midnight).
void scriptSetTime(int32 hundredths_of_day);

// Screen lines 0..479 as palette indices (mode 0x101 from video address 0),
// and the same converted through the colour table to 8-bit RGB, the way the
// window converts it.
std::vector<byte> screenIndices();
std::vector<byte> screenRgb();
