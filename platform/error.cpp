/*
 * Reports failures and, for the fatal ones, ends the process. Fatal messages go out through
 * writeOutput, the lines naming a data file through writeErrorOutput. Most of it reads the
 * installed program for its name, hook or exit status, so that must be set first.
 */
#include "platform/error.h"

#include "pc/pc.h"
#include "platform/program.h"

#include <cstdio>
#include <cstring>

namespace {
void printError(const char* message) {
    if (program->before_error_message != nullptr) program->before_error_message();
    writeOutput(message);
    writeOutput("\n");
}
}  // namespace

void occurError(const char* message) {
    printError(message);
    processExit(program->error_exit_status);
}

void occurFileNotFound(const char* file_name) {
    // Printed here and not through occurError, which would end the process before the file could
    // be named.
    printError(program->file_not_found);
    reportUnopenedFile(file_name);
    processExit(program->error_exit_status);
}

void reportUnopenedFile(const char* file_name) {
    char line[8300];
    if (std::strchr(file_name, '/') != nullptr) {
        // A path says its folder itself (the shipped world's files).
        std::snprintf(line, sizeof line, "%s: cannot open %s\n", program->name, file_name);
    } else {
        char folder[4096];
        if (!dosCurrentFolder(folder, sizeof folder))
            std::snprintf(folder, sizeof folder, "the current folder");
        std::snprintf(line, sizeof line, "%s: cannot open %s in %s\n", program->name, file_name, folder);
    }
    writeErrorOutput(line);
}

void closeDataFile(std::FILE* file, const char* file_name) {
    const int error = dosCloseFile(file);
    if (error == 0) return;
    char line[4400];
    std::snprintf(line, sizeof line, "%s: closing %s failed: %s\n", program->name, file_name,
                  std::strerror(error));
    writeErrorOutput(line);
}

void runTimeError(int code, const char* place) {
    char line[160];
    const int length = std::snprintf(line, sizeof line, "Runtime error %d at %s.\n", code, place);
    // snprintf returns the length the whole text needs, so a cut line is held to the 159
    // characters that fit, and a negative result writes nothing.
    writeOutput(line, static_cast<std::size_t>(length < 0 ? 0 : (length < 160 ? length : 159)));
    processExit(code);
}

void* allocateOrFail(std::size_t bytes, const char* message, const char* place) {
    void* block = allocateBlock(bytes);
    if (block == nullptr) {
        // runTimeError does not return, so occurError is reached only when runtime_errors is
        // false.
        if (program->runtime_errors) runTimeError(RUNTIME_OUT_OF_MEMORY, place);
        occurError(message);
    }
    return block;
}
