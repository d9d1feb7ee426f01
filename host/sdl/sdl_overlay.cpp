// The texts come in under a lock from any thread (the engine's, the
// screenshot writer's) and are taken by the window's thread, which alone
// builds and draws their textures. A box is built once for its text and
// the picture's scale, and drawn from that texture at every present.
#include "host/sdl/sdl_overlay.h"

#include "host/sdl/sdl_font.h"
#include "host/sdl/sdl_help_panel.h"
#include "host/sdl/sdl_message_box.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

using clock_T = std::chrono::steady_clock;

// At scale 1: room kept between a box and the picture's edges.
constexpr int MARGIN = 2;
constexpr int PANEL_MARGIN = 6;

struct posted_T {
    std::string text;
    bool said = false;
    std::chrono::milliseconds time{0};
    unsigned long serial = 0;  // 0: nothing posted yet
};

std::mutex post_lock;
posted_T posted_message;          // under post_lock
posted_T posted_question;         // under post_lock; an empty text withdraws
std::string posted_status;        // under post_lock
unsigned long status_serial = 0;  // under post_lock

const program_help_T* help = nullptr;
const char* program_name = "";
std::string screenshot_key_label = "Print Screen";  // the window thread's

// The window thread's own.
struct shown_T {
    std::string text;
    unsigned long serial = 0;
    clock_T::time_point until;
    SDL_Texture* texture = nullptr;
    int built_scale = 0;
    SDL_Rect size = {0, 0, 0, 0};
};

shown_T message;
shown_T question;
bool help_shown = false;
shown_T panel;                          // its texture, and the scale it was built for
unsigned long panel_status_serial = 0;  // the status it shows
std::string status;                     // the status as last taken
unsigned long status_taken = 0;

void dropTexture(shown_T& shown) {
    if (shown.texture != nullptr) SDL_DestroyTexture(shown.texture);
    shown.texture = nullptr;
    shown.built_scale = 0;
}

// A text that the window cannot write goes to standard error, unless it
// was said there already.
void takePosted(const posted_T& post, shown_T& shown, bool& changed) {
    shown.serial = post.serial;
    shown.text = post.text;
    shown.until = clock_T::now() + post.time;
    dropTexture(shown);
    changed = true;
    if (!shown.text.empty() && windowFont(12, false, program_name) == nullptr) {
        if (!post.said) std::fprintf(stderr, "%s: %s\n", program_name, shown.text.c_str());
        shown.text.clear();
    }
}

void expire(shown_T& shown, clock_T::time_point now, bool& changed) {
    if (shown.text.empty() || now < shown.until) return;
    shown.text.clear();
    dropTexture(shown);
    changed = true;
}

SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Rect& size) {
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    size = {0, 0, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Builds the box of a message when its text or the scale is new; returns
// its height, 0 when there is none.
int drawBox(SDL_Renderer* renderer, shown_T& shown, TMessageKind kind, const SDL_Rect& picture, int scale,
            int bottom) {
    if (shown.text.empty()) return 0;
    if (shown.texture == nullptr || shown.built_scale != scale) {
        dropTexture(shown);
        shown.texture = textureOf(
            renderer,
            messageBox(shown.text.c_str(), kind, scale, picture.w - 8 * MARGIN * scale, program_name),
            shown.size);
        shown.built_scale = scale;
    }
    if (shown.texture == nullptr) return 0;
    const SDL_Rect place = {picture.x + (picture.w - shown.size.w) / 2, bottom - shown.size.h, shown.size.w,
                            shown.size.h};
    SDL_RenderCopy(renderer, shown.texture, nullptr, &place);
    return shown.size.h;
}

void drawPanel(SDL_Renderer* renderer, const SDL_Rect& picture, int scale) {
    if (!help_shown || help == nullptr) return;
    if (panel.texture == nullptr || panel.built_scale != scale || panel_status_serial != status_taken) {
        dropTexture(panel);
        const SDL_Point room = {picture.w - 2 * PANEL_MARGIN * scale, picture.h - 2 * PANEL_MARGIN * scale};
        panel.texture = textureOf(
            renderer,
            helpPanel(*help, status.c_str(), scale, room, program_name, screenshot_key_label.c_str()),
            panel.size);
        panel.built_scale = scale;
        panel_status_serial = status_taken;
    }
    if (panel.texture == nullptr) return;
    const SDL_Rect place = {picture.x + (picture.w - panel.size.w) / 2,
                            picture.y + (picture.h - panel.size.h) / 2, panel.size.w, panel.size.h};
    SDL_RenderCopy(renderer, panel.texture, nullptr, &place);
}

}  // namespace

void postMessage(const char* text, bool on_error_output_too) {
    const std::lock_guard<std::mutex> hold(post_lock);
    posted_message = {text, on_error_output_too, MESSAGE_TIME, posted_message.serial + 1};
}

void postQuestion(const char* text, std::chrono::milliseconds time) {
    const std::lock_guard<std::mutex> hold(post_lock);
    posted_question = {text, false, time, posted_question.serial + 1};
}

void withdrawQuestion() {
    const std::lock_guard<std::mutex> hold(post_lock);
    if (posted_question.text.empty()) return;
    posted_question = {"", true, std::chrono::milliseconds(0), posted_question.serial + 1};
}

void postStatus(const char* text) {
    const std::lock_guard<std::mutex> hold(post_lock);
    posted_status = text;
    status_serial++;
}

void setOverlayHelp(const program_help_T* program_help, const char* program) {
    help = program_help;
    program_name = program;
}

void setOverlayScreenshotKey(const std::string& label) {
    screenshot_key_label = label;
    dropTexture(panel);
}

void toggleHelp() {
    help_shown = !help_shown;
    if (help_shown && windowFont(12, false, program_name) == nullptr) help_shown = false;
    if (!help_shown) dropTexture(panel);
}

bool overlayChanged() {
    static bool help_was_shown = false;
    bool changed = help_was_shown != help_shown;
    help_was_shown = help_shown;
    // Copied under the lock, looked at after it: the first look may read
    // the font, which no poster should wait for.
    posted_T news[2];
    {
        const std::lock_guard<std::mutex> hold(post_lock);
        if (posted_message.serial != message.serial) news[0] = posted_message;
        if (posted_question.serial != question.serial) news[1] = posted_question;
        if (status_taken != status_serial) {
            status = posted_status;
            status_taken = status_serial;
        }
    }
    if (news[0].serial != 0) takePosted(news[0], message, changed);
    if (news[1].serial != 0) takePosted(news[1], question, changed);
    if (help_shown && panel_status_serial != status_taken) changed = true;
    const clock_T::time_point now = clock_T::now();
    expire(message, now, changed);
    expire(question, now, changed);
    return changed;
}

void drawOverlay(SDL_Renderer* renderer, const SDL_Rect& picture, int scale) {
    drawPanel(renderer, picture, scale);
    // The question at the foot of the picture, in the black band below the
    // view, and a message above it.
    int bottom = picture.y + picture.h - MARGIN * scale;
    const int question_height = drawBox(renderer, question, Emessage_question, picture, scale, bottom);
    if (question_height > 0) bottom -= question_height + MARGIN * scale;
    drawBox(renderer, message, Emessage_note, picture, scale, bottom);
}

void closeOverlay() {
    dropTexture(message);
    dropTexture(question);
    dropTexture(panel);
    closeWindowFonts();
}
