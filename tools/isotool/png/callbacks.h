#pragma once
// libpng's error and warning callbacks for reading and writing alike. The
// error pointer given to libpng is a record with a `char error[...]`: the
// message is kept there and libpng jumps back to its setjmp; warnings are
// not shown.
#include <png.h>

#include <cstring>

template <typename state_T>
void keepPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<state_T*>(png_get_error_ptr(png));
    std::strncpy(state->error, message, sizeof state->error - 1);
    png_longjmp(png, 1);
}

inline void ignorePngWarning(png_structp, png_const_charp) {}
