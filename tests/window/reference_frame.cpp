// The frames the engine itself draws for a sequence of keys, to hold the
// window's pictures against. Runs isoview or isoedit in-process over the
// headless host, one token a pass, in the current directory's data files:
//
//   reference_frame isoview|isoedit PREFIX TOKEN...
//
// A token is a key (Right, Left, Up, Down, Escape, Enter, one character, or
// any KeyboardEvent.code such as F2 or NumpadAdd, held with shift+, ctrl+
// or alt+ before it: alt+Digit1) or "@",
// which writes the screen as it stands then to PREFIX-1.ppm, PREFIX-2.ppm,
// ... through the same six-to-eight-bit conversion as the window, and the
// program's status line then (isoedit's, programStatus) to PREFIX-1.status,
// ...; every message the program showed (a save, an undo) goes to
// PREFIX.messages, one a line. Escape follows the last token. Standard
// output gets the program's own output.
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "pc/pc.h"
#include "tests/support/engine_reset.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool keyFor(const char* token, int pass, script_key_T& key) {
    const std::string name = token;
    if (name == "Right") key = keyArrowRight(pass);
    else if (name == "Left") key = keyArrowLeft(pass);
    else if (name == "Up") key = keyArrowUp(pass);
    else if (name == "Down") key = keyArrowDown(pass);
    else if (name == "Escape") key = keyEscape(pass);
    else if (name == "Enter") key = keyChar(pass, '\r');
    else if (name.size() == 1) key = keyChar(pass, name[0]);
    else {
        // A KeyboardEvent.code, after any of "shift+", "ctrl+", "alt+".
        shift_state_T state;
        std::string code = name;
        for (std::size_t plus = code.find('+'); plus != std::string::npos && plus > 0;
             plus = code.find('+')) {
            const std::string held = code.substr(0, plus);
            if (held == "shift") state.shift = true;
            else if (held == "ctrl") state.ctrl = true;
            else if (held == "alt") state.alt = true;
            else return false;
            code = code.substr(plus + 1);
        }
        try {
            key = keyPress(pass, code.c_str(), state);
        } catch (const std::invalid_argument&) {
            return false;
        }
    }
    return true;
}

bool writeFrame(const std::string& file) {
    const std::vector<byte> rgb = screenRgb();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6\n640 480\n255\n");
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    return std::fclose(out) == 0 && written;
}

bool writeStatus(const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fputs(programStatus(), out) >= 0;
    return std::fclose(out) == 0 && written;
}

bool writeMessages(const std::string& file, const std::vector<std::string>& messages) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return false;
    bool written = true;
    for (const std::string& message : messages)
        written = std::fprintf(out, "%s\n", message.c_str()) >= 0 && written;
    return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "isoview") != 0 && std::strcmp(argv[1], "isoedit") != 0)) {
        std::fprintf(stderr, "usage: reference_frame isoview|isoedit PREFIX TOKEN...\n");
        return 2;
    }
    const bool edit = std::strcmp(argv[1], "isoedit") == 0;
    const std::string prefix = argv[2];
    script_T script;
    std::vector<int> shots;  // passes at which the screen is written
    int pass = 1;
    for (int i = 3; i < argc; i++, pass++) {
        script_key_T key;
        if (std::strcmp(argv[i], "@") == 0) {
            shots.push_back(pass);
        } else if (keyFor(argv[i], pass, key)) {
            script.keys.push_back(key);
        } else {
            std::fprintf(stderr, "reference_frame: unknown key %s\n", argv[i]);
            return 2;
        }
    }
    script.keys.push_back(keyEscape(pass));
    bool written = true;
    script.on_pass = [&](int at) {
        for (std::size_t n = 0; n < shots.size(); n++) {
            if (shots[n] != at) continue;
            const std::string shot = prefix + "-" + std::to_string(n + 1);
            written = writeFrame(shot + ".ppm") && writeStatus(shot + ".status") && written;
        }
    };
    const run_result_T result = runEngine(script, edit ? isoedit::programMain : isoview::programMain);
    std::fwrite(result.output.data(), 1, result.output.size(), stdout);
    written = writeMessages(prefix + ".messages", result.messages) && written;
    if (result.hung || !written) {
        std::fprintf(stderr, "reference_frame: %s\n",
                     result.hung ? "the program did not end" : "cannot write a frame");
        return 1;
    }
    return result.exit_status;
}
