// The host's hooks into the PC, and what the program tells the host: its
// title, its status and its messages.
#include "pc/internal.h"

#include <cstdio>
#include <cstring>

namespace {
// Replaced as a whole by setHostHooks; a hook left null is skipped.
host_hooks_T hooks;
char title[256] = "";
char status_text[256] = "";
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

void setProgramTitle(const char* new_title) {
    // Only the 255 characters that can be stored are compared, so setting the same overlong title
    // again counts as unchanged and does not call the hook.
    if (std::strncmp(title, new_title, sizeof title - 1) == 0) return;
    std::snprintf(title, sizeof title, "%s", new_title);
    // The hook gets the stored, possibly shortened copy, which programTitle() already returns by
    // then.
    if (hooks.title_changed != nullptr) hooks.title_changed(title);
}

const char* programTitle() { return title; }

bool titleMarksUnsaved(const char* text) {
    const std::size_t length = std::strlen(text);
    const std::size_t mark = std::strlen(UNSAVED_MARK);
    // A text that is nothing but the mark does not count; the length test also keeps the
    // subtraction from wrapping below zero.
    return length > mark && std::strcmp(text + length - mark, UNSAVED_MARK) == 0;
}

void showMessage(const char* text, bool on_error_output_too) {
    if (hooks.message != nullptr) hooks.message(text, on_error_output_too);
}

void setProgramStatus(const char* new_status) {
    if (std::strncmp(status_text, new_status, sizeof status_text - 1) == 0) return;
    std::snprintf(status_text, sizeof status_text, "%s", new_status);
    if (hooks.status_changed != nullptr) hooks.status_changed(status_text);
}

const char* programStatus() { return status_text; }

// Clears both without calling the hooks, so the host is not told until a non-empty text is set.
void resetProgramTexts() {
    title[0] = '\0';
    status_text[0] = '\0';
}
