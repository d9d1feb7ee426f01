// The options of isoview and isoedit, one row each.
#include "host/launch/options.h"
#include "host/settings/settings.h"

#include <charconv>

namespace {

std::string noProblem() { return ""; }

// from_chars skips no leading space and takes no plus sign, so " 2" and "+2" are refused.
std::string takeScale(launch_options_T& options, const std::string& argument) {
    int scale = 0;
    const char* end = argument.data() + argument.size();
    const auto [stop, failed] = std::from_chars(argument.data(), end, scale);
    // Each test catches what the others let through: "2x" parses as 2 but stops before the end,
    // "0" and "-3" parse whole but fall below 1, and a number too big for int sets failed.
    if (argument.empty() || failed != std::errc() || stop != end || scale < 1 || scale > LARGEST_SCALE)
        return "--scale takes a whole number from 1 to " + std::to_string(LARGEST_SCALE) + ", not '" +
               argument + "'";
    // Reached only by a sound value, so a refused one leaves an earlier --scale as it was.
    options.scale = scale;
    return noProblem();
}

// A recording's file, read or written from the folder the program was
// started in whatever --world says.
std::string takeRecording(std::string& into, const char* option, const std::string& argument) {
    // The option's name serves the message alone; into decides which field is filled.
    if (argument.empty()) return std::string(option) + " takes a file";
    const std::string absolute = absolutePath(argument);
    // When no absolute path can be told, the argument is kept as typed, so a given option never
    // leaves its field empty.
    into = absolute.empty() ? argument : absolute;
    return noProblem();
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in take; a
// row can therefore change only the options handed to it.
const option_T OPTIONS[] = {
    {"--fullscreen", nullptr, nullptr, "start fullscreen",
     [](launch_options_T& options, const std::string&) {
         options.fullscreen = true;
         return noProblem();
     }},
    {"--window", nullptr, nullptr, "start in a window, also when the settings say fullscreen",
     [](launch_options_T& options, const std::string&) {
         // A stored false is not the same as an unset optional: it is an answer of its own, and so
         // can overrule the settings.
         options.fullscreen = false;
         return noProblem();
     }},
    {"--scale", nullptr, "N", "open the window at N times 640 x 480 (1 to 16)", takeScale},
    {"--world", nullptr, "DIR", "read _TAMO.DAT and MAP.DAT in DIR, or a gallery world by name",
     [](launch_options_T& options, const std::string& argument) {
         // An empty folder is refused because "" in world already means the current folder. The
         // std::string is spelled out since both returns of a lambda must have one type.
         if (argument.empty()) return std::string("--world takes a folder");
         options.world = argument;
         return noProblem();
     }},
    {"--record", nullptr, "FILE", "record the run into FILE, written when the program ends",
     [](launch_options_T& options, const std::string& argument) {
         return takeRecording(options.record, "--record", argument);
     }},
    {"--replay", nullptr, "FILE", "play the recording FILE in real time; a key ends it",
     [](launch_options_T& options, const std::string& argument) {
         return takeRecording(options.replay, "--replay", argument);
     }},
    {"--timedemo", nullptr, "FILE", "play FILE as fast as the engine can, then print its rate",
     [](launch_options_T& options, const std::string& argument) {
         return takeRecording(options.timedemo, "--timedemo", argument);
     }},
    {"--replay-anyway", nullptr, nullptr, "play a recording also on other data files than its own",
     [](launch_options_T& options, const std::string&) {
         options.replay_anyway = true;
         return noProblem();
     }},
    {"--vsync", nullptr, nullptr, "show frames at the display's rate, the loop waiting for each",
     [](launch_options_T& options, const std::string&) {
         options.vsync = true;
         return noProblem();
     }},
    {"--help", "-h", nullptr, "print this help and exit",
     [](launch_options_T& options, const std::string&) {
         options.help = true;
         return noProblem();
     }},
    {"--version", nullptr, nullptr, "print the name and version and exit",
     [](launch_options_T& options, const std::string&) {
         options.version = true;
         return noProblem();
     }},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run, and its length follows the
// rows.
std::span<const option_T> launchOptions() { return OPTIONS; }
