// The window's typeface on Linux: where the system's package put it.
#include "host/sdl/sdl_font.h"

std::string fontFolder() { return ISO_FONT_FOLDER; }
