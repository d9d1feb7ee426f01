// Memory, closing files, standard output and error, and process exit: the
// PC's services that keep no more than a test's settings.
#include "pc/internal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
output_sink_T sink = nullptr;
output_sink_T error_sink = nullptr;
exit_handler_T exit_handler = nullptr;
long allocations_left = -1;
int close_error = 0;  // what every dosCloseFile gives (tests); 0: none
constexpr std::align_val_t BLOCK_ALIGNMENT{4096};
}  // namespace

void* allocateBlock(std::size_t bytes) {
    if (allocations_left == 0) return nullptr;
    if (allocations_left > 0) allocations_left--;
    // Page alignment keeps large copies between blocks and video memory
    // away from the 4 KB aliasing stalls that a heap's chance offsets cause.
    const std::size_t rounded = (bytes + 4095) / 4096 * 4096;
    // operator new's aligned form: std::aligned_alloc is not in every C library (Windows').
    return ::operator new(rounded == 0 ? 4096 : rounded, BLOCK_ALIGNMENT, std::nothrow);
}

void freeBlock(void* block) { ::operator delete(block, BLOCK_ALIGNMENT); }

void failAllocationsAfter(long count) { allocations_left = count; }

int dosCloseFile(std::FILE* file) {
    const int closed = std::fclose(file) == 0 ? 0 : errno;
    return closed != 0 ? closed : close_error;
}

void failFileClosesWith(int error) { close_error = error; }

int closeFault() { return close_error; }

void writeOutput(const char* text, std::size_t length) {
    if (sink != nullptr) {
        sink(text, length);
    } else {
        std::fwrite(text, 1, length, stdout);
    }
}

void writeOutput(const char* text) { writeOutput(text, std::strlen(text)); }

void setOutputSink(output_sink_T new_sink) { sink = new_sink; }

void writeErrorOutput(const char* text) {
    const std::size_t length = std::strlen(text);
    if (error_sink != nullptr) {
        error_sink(text, length);
        return;
    }
    std::fflush(stdout);
    std::fwrite(text, 1, length, stderr);
}

void setErrorSink(output_sink_T new_sink) { error_sink = new_sink; }

void processExit(int status) {
    // Output that standard output could not take (a full disk, say) is
    // lost: say so on standard error, and a run that would have ended as a
    // success ends with status 1 instead.
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = errno;
    if (!flushed || std::ferror(stdout) != 0) {
        char line[256];
        std::snprintf(line, sizeof line, "standard output could not be written (%s): the output is lost\n",
                      flushed ? "an earlier write failed" : std::strerror(reason));
        writeErrorOutput(line);
        if (status == 0) status = 1;
    }
    if (exit_handler != nullptr) exit_handler(status);
    std::exit(status);
}

void setExitHandler(exit_handler_T handler) { exit_handler = handler; }

exit_handler_T exitHandler() { return exit_handler; }

void resetServices() {
    allocations_left = -1;
    close_error = 0;
}
