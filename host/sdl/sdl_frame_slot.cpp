// The slot is locked only for a copy (about 300 KB, some tens of
// microseconds); the engine only tries the lock, so when the window's thread
// holds it the engine's frame simply goes out at its next keystroke check.
#include "host/sdl/sdl_frame_slot.h"

#include "pc/pc.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

std::mutex slot_lock;
frame_T slot;
bool slot_has_colours = false;  // both under slot_lock
std::atomic<bool> slot_fresh{false};

}  // namespace

bool offerFrame() {
    std::unique_lock<std::mutex> hold(slot_lock, std::try_to_lock);
    if (!hold.owns_lock()) return false;
    std::memcpy(slot.pixels, videoMemory(), SCREEN_BYTES);
    const unsigned long version = colourTableVersion();
    if (!slot_has_colours || slot.colours_version != version) {
        std::memcpy(slot.colours, colourTable(), COLOUR_TABLE_BYTES);
        slot.colours_version = version;
        slot_has_colours = true;
    }
    slot_fresh.store(true, std::memory_order_relaxed);
    return true;
}

bool frameWaiting() { return slot_fresh.load(std::memory_order_relaxed); }

bool takeFrame(frame_T& frame) {
    if (!frameWaiting()) return false;
    const std::lock_guard<std::mutex> hold(slot_lock);
    std::memcpy(frame.pixels, slot.pixels, SCREEN_BYTES);
    if (frame.colours_version != slot.colours_version) {
        std::memcpy(frame.colours, slot.colours, COLOUR_TABLE_BYTES);
        frame.colours_version = slot.colours_version;
    }
    slot_fresh.store(false, std::memory_order_relaxed);
    return true;
}
