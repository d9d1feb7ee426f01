// world_shot <isoview|isoedit> <data folder> <picture.png> [keys]
// Runs a program over the headless host in the data folder, types the keys
// (u d l r for the arrows, any other character as itself), one per pass, and
// saves the screen as it stands after the last one. Used to look at the
// shipped world and to make the screenshots of the documentation.
#include "platform/video.h"
#include "tests/data/png_file.h"
#include "tests/programs/run_program.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

script_key_T scriptKey(int pass, char key) {
    switch (key) {
    case 'u': return keyArrowUp(pass);
    case 'd': return keyArrowDown(pass);
    case 'l': return keyArrowLeft(pass);
    case 'r': return keyArrowRight(pass);
    default: return keyChar(pass, key);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: world_shot <isoview|isoedit> <data folder> <picture.png> [keys]\n");
        return 2;
    }
    const std::string which = argv[1], picture = std::filesystem::absolute(argv[3]).string();
    const std::string keys = argc == 5 ? argv[4] : "";
    std::filesystem::current_path(argv[2]);
    script_T script;
    for (std::size_t i = 0; i < keys.size(); ++i)
        script.keys.push_back(scriptKey(static_cast<int>(i) + 1, keys[i]));
    const int last = static_cast<int>(keys.size()) + 1;
    script.keys.push_back(keyEscape(last));
    bool saved = false;
    script.on_pass = [&](int pass) {
        if (pass == last) saved = writePng(picture, screenRgb(), MAX_X_LINE, MAX_Y_LINE);
    };
    const run_result_T result = which == "isoedit" ? runIsoedit(script) : runIsoview(script);
    if (!saved) {
        std::fprintf(stderr, "world_shot: no picture (exit %d): %s\n", result.exit_status,
                     result.output.c_str());
        return 1;
    }
    return 0;
}
