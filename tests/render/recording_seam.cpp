/*
 * Replaces the two drawing calls with versions that append their arguments to recorded_calls in
 * call order; clearing the list is the caller's job.
 */
#include "tests/render/recording_seam.h"

#include "graphics/image.h"
#include "platform/video.h"

std::vector<recorded_call_T> recorded_calls;

void putImage(word x, word y, const byte* bitmap_data, const image_shape_T* shape) {
    recorded_calls.push_back({Ecall_put_image, x, y, bitmap_data, shape, 0, 0, 0});
}

void bar(word x, word y, word x_len, word y_len, byte color) {
    recorded_calls.push_back({Ecall_bar, x, y, nullptr, nullptr, x_len, y_len, color});
}
