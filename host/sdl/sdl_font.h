#pragma once
// The typeface the window writes its messages and help in, on the
// window's thread: DejaVu Sans from Debian's fonts-dejavu-core (the build's
// ISO_FONT_FOLDER; on Windows the folder "fonts" beside the programs), or
// the TrueType file that ISOWORLD_FONT names. Read at the first message,
// not at start. Without a usable font the window shows no text and says so
// once on standard error; the program runs on.
#include <SDL_ttf.h>

#include <string>

// The folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf, each system's way
// (sdl_font_folder.cpp, sdl_font_folder_windows.cpp).
std::string fontFolder();

// The face at `pixels` high, bold or not (a font given by ISOWORLD_FONT
// has one face, drawn bold by the font engine); nullptr when no font can
// be had. `program` names the one line that says so.
TTF_Font* windowFont(int pixels, bool bold, const char* program);
// Lets the fonts go, before SDL ends.
void closeWindowFonts();
