#pragma once
// How a program meets its command line and its folder, before the emulated
// PC runs. Its options are the table in options.h; a word that is no
// option is ignored.
#include "host/launch/options.h"
#include "host/settings/settings.h"

#include <string>
#include <vector>

struct usage_T {
    const char* name;     // "isoview" or "isoedit"
    const char* summary;  // what the program does, one line
    const char* keys;     // the keys' part, from the help table (usageKeysText)
    const char* notes;    // what else a user should know, whole lines
};

// The version the build carries: the project's version in CMakeLists.txt.
const char* programVersion();

// Reads the command line. --help or -h prints the usage, --version the
// name and version, on standard output, and the process ends with status
// 0; a wrong option prints one line saying what is wrong and the usage on
// standard error, and the process ends with status 2. Otherwise --world's
// folder becomes the current folder; a --world that names no folder but a
// gallery world (galleryNames) reads that world (readWorldFrom); one that
// is neither also ends the process with status 2. Then the options come
// back. Nothing is opened before.
launch_options_T answerCommandLine(int argc, char** argv, const usage_T& usage);

// This run's settings: `stored` (the settings file's) with what the
// command line says over them.
run_settings_T runSettings(const launch_options_T& options, const settings_T& stored);

// The folder of the shipped world that belongs to a program file:
// <program's folder>/../share/games/isoworld where it is installed,
// <program's folder>/../data in the build tree. "" when neither holds both
// data files. Without an argument, for this program's own file.
std::string shippedWorldFolderOf(const std::string& program_file);
std::string shippedWorldFolder();

// The folder whose data files a program started in `start_folder` reads:
// "" (the start folder itself, as always) when it holds _TAMO.DAT or
// MAP.DAT under any form, or when no shipped world belongs to the program
// file; otherwise the shipped world's folder.
std::string worldFolderFor(const std::string& start_folder, const std::string& program_file);

// For a program started in a folder that holds neither data file: the
// engine's two file names become the shipped world's files, standard
// error says which folder is used, and saving goes through
// saveIntoStartFolder. The current folder stays the start folder. Anywhere
// else nothing changes.
void useShippedWorldWhenHereIsNone(const char* name);

// The gallery's names, "shipped" first and then the worlds in the shipped
// world's gallery/ folder; none without a shipped world.
std::vector<std::string> galleryNames();
// The folder of the gallery's world of that name ("shipped": the shipped
// world's), "" when there is none.
std::string galleryWorldFolder(const std::string& name);

// The engine's two file names become `folder`'s files, standard error says
// `said` after the program's name, saving goes through
// saveIntoStartFolder, and useShippedWorldWhenHereIsNone changes nothing
// any more. The current folder stays the start folder.
void readWorldFrom(const char* name, const std::string& folder, const std::string& said);

// From here on a file saved by name lands in the current folder, and a
// save first copies the shipped world's _TAMO.DAT there when the folder has
// none (and takes the copy back when the save itself fails), so the folder
// opens next time as it was saved.
void saveIntoStartFolder(const char* name, const std::string& shipped_world_folder);
