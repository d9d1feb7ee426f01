#pragma once
// Real keys into BIOS keystrokes (character byte, scan code byte), queued
// for the engine's thread.
#include <SDL.h>

// Queues what a key press gives, or nothing when its character comes as
// text.
void typeKeyDown(const SDL_KeyboardEvent& key);
// Queues each printable ASCII character of typed text with the scan code of
// the key that typed it; nothing when that key's keystroke went at its press.
void typeText(const char* text);
// The key just pressed is the window's own: the text it types is dropped.
void keepTextFromProgram();
