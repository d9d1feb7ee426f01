#pragma once
// What the program tells the user, as the page shows it: its messages (a
// save, an undo) in the page's live status line, and its status (isoedit's
// cell, ground, height and view inset) beside the key list. The host hooks.
void webMessage(const char* text, bool on_error_output_too);
void webStatusChanged(const char* status);
