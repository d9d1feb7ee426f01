#include "platform/frame_writes.h"
#include "platform/video.h"

#include <cstring>

// A plain memset: it keeps the image in the cache right before the view
// draws into it (non-temporal fills would push it out).
void clearDevice(byte fill) {
    if (deferred_frame_writes.clear_device != nullptr) {
        deferred_frame_writes.clear_device(fill);
        return;
    }
    for (byte* block : virtual_buffer) std::memset(block, fill, BUFFER_LENGTH);
}
