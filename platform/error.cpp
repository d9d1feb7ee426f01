#include "platform/error.h"

#include "pc/pc.h"
#include "platform/program.h"

#include <cstdio>

void occurError(const char* message) {
    if (program->before_error_message != nullptr) program->before_error_message();
    writeOutput(message);
    writeOutput("\n");
    processExit(program->error_exit_status);
}

void runTimeError(int code, const char* place) {
    char line[160];
    const int length = std::snprintf(line, sizeof line, "Runtime error %d at %s.\n", code, place);
    writeOutput(line, static_cast<std::size_t>(length < 0 ? 0 : (length < 160 ? length : 159)));
    processExit(code);
}

void* allocateOrFail(std::size_t bytes, const char* message, const char* place) {
    void* block = allocateBlock(bytes);
    if (block == nullptr) {
        if (program->runtime_errors) runTimeError(RUNTIME_OUT_OF_MEMORY, place);
        occurError(message);
    }
    return block;
}
