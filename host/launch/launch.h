#pragma once
// How a program meets its command line and its folder, before the emulated
// PC runs. The programs take no arguments: --help, -h and --version are
// answered at once, and every other argument is ignored.
#include <string>

struct usage_T {
    const char* name;     // "isoview" or "isoedit"
    const char* summary;  // what the program does, one line
    const char* keys;     // the program's keys, one indented line each
    const char* notes;    // what else a user should know, whole lines
};

// The version the build carries: the project's version in CMakeLists.txt.
const char* programVersion();

// --help or -h prints the usage, --version the name and version, on
// standard output; then the process ends with status 0 without opening any
// file. Returns when no argument asks for either.
void answerCommandLine(int argc, char** argv, const usage_T& usage);

// The folder of the shipped world that belongs to this program file:
// <program's folder>/../share/games/isoworld where it is installed,
// <program's folder>/../data in the build tree. "" when neither holds both
// data files.
std::string shippedWorldFolder();
