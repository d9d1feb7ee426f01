#include "platform/numbers.h"

namespace {

// A 15-bit linear congruential generator with a fixed start state, so that
// every unseeded run draws the same sequence.
constexpr std::uint32_t START_STATE = 1;
std::uint32_t state = START_STATE;
int32 (*override_source)() = nullptr;

}  // namespace

int16 sign(int16 value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

int32 nextRandom15() {
    if (override_source != nullptr) return override_source() & 0x7FFF;
    state = state * 1103515245U + 12345U;
    return static_cast<int32>((state >> 16) & 0x7FFF);
}

int16 scaleRandom(int32 r, int16 num) {
    // Divided by the generator's range (32768), not its maximum, so the
    // result stays below num.
    return static_cast<int16>((r * num) / 32768);
}

int16 random(int16 num) { return scaleRandom(nextRandom15(), num); }

void seedRandom(std::uint32_t seed) { state = seed; }
void resetRandom() { state = START_STATE; }
void setRandomSource(int32 (*source)()) { override_source = source; }
