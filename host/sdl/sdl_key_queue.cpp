// A small ring under a mutex, with a flag that the engine reads at every
// keystroke check without taking the lock. A keystroke that finds the BIOS
// buffer full is dropped there, as one typed straight into it would be; the
// queue only carries keys across and adds no type-ahead of its own.
#include "host/sdl/sdl_key_queue.h"

#include "pc/pc.h"

#include <atomic>
#include <mutex>

namespace {

constexpr int QUEUE_SIZE = 64;

struct keystroke_T {
    byte character;
    byte scan_code;
    bool repeat;
};

std::mutex queue_lock;
keystroke_T queue[QUEUE_SIZE];
int queued = 0;  // under queue_lock
std::atomic<bool> keys_waiting{false};

}  // namespace

void queueKeystroke(byte character, byte scan_code, bool repeat) {
    const std::lock_guard<std::mutex> hold(queue_lock);
    if (queued == QUEUE_SIZE) return;
    queue[queued++] = {character, scan_code, repeat};
    keys_waiting.store(true, std::memory_order_release);
}

void deliverKeystrokes(bool discard, admit_T admit) {
    if (!keys_waiting.load(std::memory_order_acquire)) return;
    std::unique_lock<std::mutex> hold(queue_lock, std::try_to_lock);
    if (!hold.owns_lock()) return;
    for (int i = 0; i < queued && !discard; i++) {
        const keystroke_T& key = queue[i];
        if (admit(key.character, key.scan_code, key.repeat)) pushKeystroke(key.character, key.scan_code);
    }
    queued = 0;
    keys_waiting.store(false, std::memory_order_relaxed);
}
