// The scripted host: runs engine code over the emulated PC with keystrokes,
// clock and card chosen by a test, and catches the process exit.
#include "host/script/script_host.h"

namespace {

// Thrown from within the keystroke check to unwind out of engine code that would not end by
// itself; scriptRun turns it into hung.
struct program_hang_T {};

struct state_T {
    script_T script;
    std::string output;
    int pass = 0;
    unsigned long window_calls_seen = 0;
    long checks_this_pass = 0;
    std::size_t next_key = 0;
    int32 time_of_day = 0;  // hundredths since midnight
};

state_T state;

constexpr long MAX_CHECKS_PER_PASS = 2000000;  // a read waiting for a key that never comes
constexpr int32 HUNDREDTHS_PER_DAY = 24 * 360000;

void captureOutput(const char* text, std::size_t length) { state.output.append(text, length); }

void throwExit(int status) { throw program_exit_T{status}; }

dos_time_T scriptClock() {
    // The remainder is taken twice because C++ keeps the sign of a negative time: -100 stays -100,
    // then becomes 8639900, which reads 23:59:59.00. Times past midnight wrap to the new day.
    const int32 t = ((state.time_of_day % HUNDREDTHS_PER_DAY) + HUNDREDTHS_PER_DAY) % HUNDREDTHS_PER_DAY;
    return {static_cast<byte>(t / 360000), static_cast<byte>(t / 6000 % 60), static_cast<byte>(t / 100 % 60),
            static_cast<byte>(t % 100)};
}

void beginPass() {
    state.pass++;
    state.checks_this_pass = 0;
    state.time_of_day += state.script.hundredths_per_pass;
    if (state.pass > state.script.max_passes) throw program_hang_T{};
    const auto& keys = state.script.keys;
    // Keys have to be listed in rising order of pass: the loop stops at the first key not yet due,
    // so one for pass 3 listed behind one for pass 5 waits until pass 5.
    while (state.next_key < keys.size() && keys[state.next_key].pass <= state.pass) {
        pushKeystroke(keys[state.next_key].character, keys[state.next_key].scan_code);
        state.next_key++;
    }
    // Runs last, so the callback finds this pass's clock and keystrokes in place.
    if (state.script.on_pass) state.script.on_pass(state.pass);
}

// A pass begins at the first keystroke check after the window moved: every
// frame's flip moves it, and nothing between the main loop's check and the
// next frame does.
void keystrokeCheck() {
    if (windowControlCalls() != state.window_calls_seen) {
        state.window_calls_seen = windowControlCalls();
        beginPass();
    } else if (++state.checks_this_pass > MAX_CHECKS_PER_PASS) {
        // Reached at check 2000001 of a pass in which the window has not moved again; the check
        // that began the pass is not counted.
        throw program_hang_T{};
    }
}

script_key_T keystroke(int pass, byte character, byte scan_code) { return {pass, character, scan_code}; }

}  // namespace

script_key_T keyArrowUp(int pass) { return keystroke(pass, 0, 0x48); }
script_key_T keyArrowDown(int pass) { return keystroke(pass, 0, 0x50); }
script_key_T keyArrowLeft(int pass) { return keystroke(pass, 0, 0x4B); }
script_key_T keyArrowRight(int pass) { return keystroke(pass, 0, 0x4D); }
script_key_T keyEscape(int pass) { return keystroke(pass, 27, 0x01); }

// Looks the character up in both tables and adds its column to the row's first scan code: '%' sits
// in column 4 of the digit row, so it gets 0x02 + 4 = 0x06, the same as '5', and only the
// character differs.
script_key_T keyChar(int pass, char character) {
    // US key positions: the scan code of the key that types the character.
    static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
    static const char* const shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
    static const byte first_scan[] = {0x02, 0x10, 0x1E, 0x2C};
    for (int r = 0; r < 4; r++) {
        for (int i = 0; rows[r][i] != 0; i++) {
            if (rows[r][i] == character || shifted[r][i] == character)
                return keystroke(pass, static_cast<byte>(character), static_cast<byte>(first_scan[r] + i));
        }
    }
    if (character == ' ') return keystroke(pass, ' ', 0x39);
    if (character == '\t') return keystroke(pass, '\t', 0x0F);
    if (character == '\r') return keystroke(pass, '\r', 0x1C);
    if (character == '\\' || character == '|') return keystroke(pass, static_cast<byte>(character), 0x2B);
    // A character on none of these keys still arrives, with scan code 0.
    return keystroke(pass, static_cast<byte>(character), 0);
}

void scriptPowerOn(const script_T& script) {
    // Reset first, since the sink, clock and hook installed below all work on this state.
    state = state_T{};
    state.script = script;
    state.time_of_day = script.start_hundredths;
    powerOn(script.card);
    setOutputSink(captureOutput);
    setExitHandler(throwExit);
    setClockSource(scriptClock);
    host_hooks_T hooks;
    hooks.keystroke_check = keystrokeCheck;
    setHostHooks(hooks);
}

// Other exceptions pass through to the caller. A second call without scriptPowerOn goes on from
// the same state, so its output and passes include the first call's.
run_result_T scriptRun(const std::function<void()>& body) {
    run_result_T result;
    try {
        body();
    } catch (const program_exit_T& exit) {
        result.exit_status = exit.status;
    } catch (const program_hang_T&) {
        result.hung = true;
    }
    result.output = state.output;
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
        // Each pixel is an index into three-byte table entries: index 10 takes bytes 30 to 32.
        for (int c = 0; c < 3; c++) rgb[i * 3 + c] = expandSixBits(table[memory[i] * 3 + c]);
    }
    return rgb;
}
