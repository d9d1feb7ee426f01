#pragma once
// Link seam of the view's call tests: this executable defines putImage and
// bar itself, so the linker never takes graphics/put_image.cpp or
// platform/bar.cpp from their libraries, and every call a frame makes is
// recorded instead of drawn.
#include "base/types.h"

struct image_shape_T;

#include <vector>

enum TCallKind : byte { Ecall_put_image, Ecall_bar };

struct recorded_call_T {
    TCallKind kind;
    word x;
    word y;
    const byte* image;           // putImage
    const image_shape_T* shape;  // putImage
    word width;                  // bar's x_len
    word height;                 // bar's y_len
    byte color;                  // bar
};

extern std::vector<recorded_call_T> recorded_calls;
