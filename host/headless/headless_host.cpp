// The headless host: runs engine code over the emulated PC with keystrokes,
// clock and card chosen by a test, and catches the process exit.
#include "host/headless/headless_host.h"

#include "pc/key_table.h"

#include <stdexcept>
#include <string>

namespace {

// Runs a body of engine code against a scripted PC. scriptPowerOn resets the one shared state and
// installs the callbacks, so it must come before scriptRun. While the body runs, its keystroke
// checks drive everything: a check after a window move starts a pass, which advances the clock,
// delivers keys and calls the test's on_pass. An exit or a hang leaves the body as an exception,
// which scriptRun catches and turns into a result along with the captured text.
struct program_hang_T {};

struct state_T {
    script_T script;
    std::string output;
    std::string errors;
    std::vector<std::string> messages;
    int pass = 0;
    unsigned long window_calls_seen = 0;
    long checks_this_pass = 0;
    std::size_t next_key = 0;
    int32 time_of_day = 0;  // hundredths since midnight
};

// The callbacks below take no context argument, so they share this one object, and only one
// scripted run can be under way at a time.
state_T state;

constexpr long MAX_CHECKS_PER_PASS = 2000000;  // a read waiting for a key that never comes
constexpr int32 HUNDREDTHS_PER_DAY = 24 * 360000;

void captureOutput(const char* text, std::size_t length) { state.output.append(text, length); }
void captureErrors(const char* text, std::size_t length) { state.errors.append(text, length); }

void captureMessage(const char* text, bool) { state.messages.emplace_back(text); }

// Throwing unwinds the engine's calls back to scriptRun. An exit outside a scriptRun body has no
// handler here.
void throwExit(int status) { throw program_exit_T{status}; }

dos_time_T scriptClock() {
    // The second remainder brings a time below zero back into the day: -1 becomes 8639999, which
    // reads as 23:59:59.99.
    const int32 t = ((state.time_of_day % HUNDREDTHS_PER_DAY) + HUNDREDTHS_PER_DAY) % HUNDREDTHS_PER_DAY;
    return {static_cast<byte>(t / 360000), static_cast<byte>(t / 6000 % 60), static_cast<byte>(t / 100 % 60),
            static_cast<byte>(t % 100)};
}

void beginPass() {
    state.pass++;
    state.checks_this_pass = 0;
    state.time_of_day += state.script.hundredths_per_pass;
    // Pass max_passes itself still runs. The next one throws before its keys are delivered, so a
    // run hung this way reports max_passes + 1 passes.
    if (state.pass > state.script.max_passes) throw program_hang_T{};
    const auto& keys = state.script.keys;
    // Keys go out in list order, so the list must be sorted by pass: with passes 5 and 2 in that
    // order, the second key waits behind the first until pass 5.
    while (state.next_key < keys.size() && keys[state.next_key].pass <= state.pass) {
        pushKeystroke(keys[state.next_key].character, keys[state.next_key].scan_code);
        state.next_key++;
    }
    // Runs last, so on_pass sees the clock already advanced, and a time it sets with scriptSetTime
    // holds for the rest of this pass.
    if (state.script.on_pass) state.script.on_pass(state.pass);
}

// A pass begins at the first keystroke check after the window moved: every
// frame's flip moves it, and nothing between the main loop's check and the
// next frame does.
void keystrokeCheck() {
    // Compares for a difference, not a step of one, so several window moves between two checks
    // still make a single pass.
    if (windowControlCalls() != state.window_calls_seen) {
        state.window_calls_seen = windowControlCalls();
        beginPass();
    } else if (++state.checks_this_pass > MAX_CHECKS_PER_PASS) {
        throw program_hang_T{};
    }
}

script_key_T keystroke(int pass, byte character, byte scan_code) { return {pass, character, scan_code}; }

}  // namespace

script_key_T keyPress(int pass, const char* code, const shift_state_T& shift) {
    const pc_key_T* key = keyByCode(code);
    if (key == nullptr) throw std::invalid_argument(std::string("no key ") + code);
    // The shift state decides what a key types, so a key that exists can still be refused when it
    // types nothing in that state.
    const keystroke_T typed = hostKeystrokeFor(*key, shift);
    if (!typed.typed) throw std::invalid_argument(std::string("key ") + code + " types nothing so");
    return keystroke(pass, typed.character, typed.scan_code);
}

script_key_T keyArrowUp(int pass) { return keyPress(pass, "ArrowUp"); }
script_key_T keyArrowDown(int pass) { return keyPress(pass, "ArrowDown"); }
script_key_T keyArrowLeft(int pass) { return keyPress(pass, "ArrowLeft"); }
script_key_T keyArrowRight(int pass) { return keyPress(pass, "ArrowRight"); }
script_key_T keyEscape(int pass) { return keyPress(pass, "Escape"); }

script_key_T keyChar(int pass, char character) {
    // The first key of the keyboard (the main keys come before the keypad)
    // that types the character plain or with Shift.
    shift_state_T shifted;
    shifted.shift = true;
    for (const pc_key_T& key : pcKeys()) {
        for (const shift_state_T& shift : {shift_state_T{}, shifted}) {
            const keystroke_T typed = keystrokeFor(key, shift);
            // Zero is left out because it stands for no character; asking for it falls through to
            // the last line.
            if (typed.typed && typed.character != 0 && typed.character == static_cast<byte>(character))
                return keystroke(pass, typed.character, typed.scan_code);
        }
    }
    // A character that no key types plain or with Shift is still delivered, with scan code 0.
    return keystroke(pass, static_cast<byte>(character), 0);
}

void scriptPowerOn(const script_T& script) {
    // Replacing the whole state drops the output, pass count and key position of an earlier run.
    state = state_T{};
    state.script = script;
    state.time_of_day = script.start_hundredths;
    powerOn(script.card);
    setOutputSink(captureOutput);
    setErrorSink(captureErrors);
    setExitHandler(throwExit);
    setClockSource(scriptClock);
    host_hooks_T hooks;
    hooks.keystroke_check = keystrokeCheck;
    hooks.message = captureMessage;
    setHostHooks(hooks);
}

// Exceptions other than the two caught here pass through to the caller. A hang leaves exit_status
// at -1, so hung has to be checked to tell it from a plain return.
run_result_T scriptRun(const std::function<void()>& body) {
    run_result_T result;
    try {
        body();
    } catch (const program_exit_T& exit) {
        result.exit_status = exit.status;
    } catch (const program_hang_T&) {
        result.hung = true;
    }
    // Copied, not moved out: a second scriptRun without a new power on goes on with the same
    // state, and its result holds the earlier text and passes too.
    result.output = state.output;
    result.errors = state.errors;
    result.messages = state.messages;
    result.passes = state.pass;
    return result;
}

run_result_T runScripted(const script_T& script, const std::function<void()>& body) {
    scriptPowerOn(script);
    return scriptRun(body);
}

void scriptSetTime(int32 hundredths_of_day) { state.time_of_day = hundredths_of_day; }

std::vector<byte> screenIndices() {
    const byte* memory = videoMemory();
    return std::vector<byte>(memory, memory + MODE_101_WIDTH * MODE_101_HEIGHT);
}

std::vector<byte> screenRgb() {
    const byte* memory = videoMemory();
    const byte* table = colourTable();
    std::vector<byte> rgb(static_cast<std::size_t>(MODE_101_WIDTH) * MODE_101_HEIGHT * 3);
    for (int i = 0; i < MODE_101_WIDTH * MODE_101_HEIGHT; i++) {
        // The table holds three six-bit parts for each colour. If pixel 2 has index 5, table bytes
        // 15 to 17 fill rgb bytes 6 to 8.
        for (int c = 0; c < 3; c++) rgb[i * 3 + c] = expandSixBits(table[memory[i] * 3 + c]);
    }
    return rgb;
}
