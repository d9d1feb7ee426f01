#pragma once
// What the window draws over the presented picture, and never into it: a
// message for a few seconds, the unsaved-changes question, and the help
// panel that F1 shows and hides. Screenshots and the frame slot hold the
// engine's picture alone, and nothing is drawn but in answer to something
// the user did (a key, a save, a close).
#include "host/help/help_table.h"

#include <SDL.h>

#include <chrono>
#include <string>

constexpr std::chrono::milliseconds MESSAGE_TIME{4000};

// Any thread. A new message takes the place of the one shown; the
// question stands beside it until its time is up or it is withdrawn.
// `on_error_output_too`: the same was said on standard error, so a window
// without a font need not print it there again.
void postMessage(const char* text, bool on_error_output_too);
void postQuestion(const char* text, std::chrono::milliseconds time);
void withdrawQuestion();
// The program's status line, for the help panel.
void postStatus(const char* status);
// Before the window opens: the help the panel shows, and the program's
// name for its lines on standard error.
void setOverlayHelp(const program_help_T* help, const char* program);

// Window thread.
// The screenshot key as the panel names it ("Ctrl+F12"), once the window
// knows the settings; Print Screen until then.
void setOverlayScreenshotKey(const std::string& label);
void toggleHelp();
// True when what the overlay shows changed since the last draw (a message
// came or went, the panel was switched, the status changed under it): the
// window has to present again.
bool overlayChanged();
// Draws the overlay over the picture, which lies at `picture` in the
// window at a whole-number `scale`.
void drawOverlay(SDL_Renderer* renderer, const SDL_Rect& picture, int scale);
// Lets its textures and the fonts go, before the renderer goes.
void closeOverlay();
