// Memory, standard output and error, the program's title, status and
// messages, process exit and the host hooks of the emulated PC.
#include "pc/internal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
host_hooks_T hooks;
output_sink_T sink = nullptr;
output_sink_T error_sink = nullptr;
char title[256] = "";
char status_text[256] = "";
exit_handler_T exit_handler = nullptr;
long allocations_left = -1;
int close_error = 0;  // what every dosCloseFile gives (tests); 0: none
constexpr std::align_val_t BLOCK_ALIGNMENT{4096};
}  // namespace

void callKeystrokeHook() {
    if (hooks.keystroke_check != nullptr) hooks.keystroke_check();
}

void notifyModeSet(word mode) {
    if (hooks.mode_set != nullptr) hooks.mode_set(mode);
}

void notifyKeystrokeRead(word keystroke) {
    if (hooks.keystroke_read != nullptr) hooks.keystroke_read(keystroke);
}

void setHostHooks(const host_hooks_T& new_hooks) { hooks = new_hooks; }

const host_hooks_T& hostHooks() { return hooks; }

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

void setProgramTitle(const char* new_title) {
    if (std::strncmp(title, new_title, sizeof title - 1) == 0) return;
    std::snprintf(title, sizeof title, "%s", new_title);
    if (hooks.title_changed != nullptr) hooks.title_changed(title);
}

const char* programTitle() { return title; }

bool titleMarksUnsaved(const char* text) {
    const std::size_t length = std::strlen(text);
    const std::size_t mark = std::strlen(UNSAVED_MARK);
    return length > mark && std::strcmp(text + length - mark, UNSAVED_MARK) == 0;
}

// While a recording plays the keyboard the run's work is the recording's,
// and a replay saves nothing: ending it loses nothing of the user's.
bool unsavedWorkMarked() { return titleMarksUnsaved(title) && !keyboardHeld(); }

void showMessage(const char* text, bool on_error_output_too) {
    if (hooks.message != nullptr) hooks.message(text, on_error_output_too);
}

void setProgramStatus(const char* new_status) {
    if (std::strncmp(status_text, new_status, sizeof status_text - 1) == 0) return;
    std::snprintf(status_text, sizeof status_text, "%s", new_status);
    if (hooks.status_changed != nullptr) hooks.status_changed(status_text);
}

const char* programStatus() { return status_text; }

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

void powerOn(const card_config_T& config) {
    cardReset(config);
    resetColourTable();
    clearKeystrokes();
    resetKeyboardChecks();
    resetFileWrites();
    allocations_left = -1;
    close_error = 0;
    title[0] = '\0';
    status_text[0] = '\0';
}
