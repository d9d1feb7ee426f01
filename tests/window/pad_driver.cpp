// isoview or isoedit in their window, with a virtual gamepad that the test
// works through standard input, one command a line:
//
//   attach                 plugs a pad in (host/sdl/sdl_virtual_pad.h)
//   detach                 unplugs it
//   press NAME, release NAME   a button, by SDL's name ("a", "start", "dpleft")
//   tap NAME               press, a tenth of a second, release
//   axis NAME VALUE        moves a stick ("leftx", "lefty") to -32768..32767
//
//   pad_driver isoview|isoedit
//
// The program runs exactly as its own main runs it; the pad is the only
// thing added, and it exists only in this process.
#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_virtual_pad.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

void obey() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, name;
        int value = 0;
        words >> command >> name >> value;
        if (command == "attach") virtualPadAttach();
        else if (command == "detach") virtualPadDetach();
        else if (command == "press") virtualPadButton(name.c_str(), true);
        else if (command == "release") virtualPadButton(name.c_str(), false);
        else if (command == "axis") virtualPadAxis(name.c_str(), value);
        else if (command == "tap") {
            virtualPadButton(name.c_str(), true);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            virtualPadButton(name.c_str(), false);
        } else if (!command.empty()) {
            std::fprintf(stderr, "pad_driver: unknown command %s\n", command.c_str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool edit = argc == 2 && std::strcmp(argv[1], "isoedit") == 0;
    if (argc != 2 || (!edit && std::strcmp(argv[1], "isoview") != 0)) {
        std::fprintf(stderr, "usage: pad_driver isoview|isoedit\n");
        return 2;
    }
    sdlHostInstall(edit ? isoedit::PROGRAM.name : isoview::PROGRAM.name, run_settings_T{});
    if (edit) sdlHostPadEditKeys();
    sdlHostHelp(edit ? ISOEDIT_HELP : ISOVIEW_HELP);
    std::thread(obey).detach();
    if (edit) {
        isoedit::programMain();
    } else {
        isoview::programMain();
    }
}
