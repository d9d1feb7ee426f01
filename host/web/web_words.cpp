// The program's messages and status, handed to the page as they come: the
// page shows them next to the picture, never in it.
#include "host/web/web_words.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, tellMessage, (const char* text, int on_error_output_too), {
    if (Module.onMessage) Module.onMessage(UTF8ToString(text), on_error_output_too !== 0, Module);
});

EM_JS(void, tellStatus, (const char* status), {
    if (Module.onStatus) Module.onStatus(UTF8ToString(status), Module);
});
// clang-format on

}  // namespace

void webMessage(const char* text, bool on_error_output_too) {
    tellMessage(text, on_error_output_too ? 1 : 0);
}

void webStatusChanged(const char* status) { tellStatus(status); }
