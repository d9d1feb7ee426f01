#include "platform/video.h"

#include <cstring>

namespace {

const int* held_by = nullptr;  // the holder's count of queued images while a clear is held
held_clear_T note{};

}  // namespace

// A plain memset: it keeps the image in the cache right before the view
// draws into it (non-temporal fills would push it out).
void clearDevice(byte fill) {
    if (held_by != nullptr) {
        note = held_clear_T{true, fill, *held_by};
        return;
    }
    for (byte* block : virtual_buffer) std::memset(block, fill, BUFFER_LENGTH);
}

void holdClear(const int* queued) {
    held_by = queued;
    note = held_clear_T{};
}

held_clear_T takeHeldClear() {
    const held_clear_T taken = note;
    note = held_clear_T{};
    return taken;
}

void releaseClear() {
    held_by = nullptr;
    note = held_clear_T{};
}
