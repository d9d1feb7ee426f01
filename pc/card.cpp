// The emulated VESA card: 512 KB of video memory seen through two 64 KB
// windows (A and B) whose positions move in steps of the granularity.
#include "pc/internal.h"
#include "pc/pc.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct card_T {
    card_config_T config;
    byte* memory = nullptr;   // VIDEO_MEMORY_SIZE bytes, page-aligned
    byte* discard = nullptr;  // where writes through a non-writable window go
    word mode = TEXT_MODE;
    word position[2] = {0, 0};
    unsigned long window_calls = 0;
    unsigned long mode_sets = 0;
};

card_T card;

byte* pageAligned(std::size_t bytes) {
    // operator new's aligned form: std::aligned_alloc is not in every C library (Windows').
    return static_cast<byte*>(::operator new (bytes, std::align_val_t{4096}));
}

void ensureMemory() {
    if (card.memory == nullptr) {
        card.memory = pageAligned(VIDEO_MEMORY_SIZE);
        card.discard = pageAligned(VIDEO_WINDOW_SIZE);
        std::memset(card.memory, 0, VIDEO_MEMORY_SIZE);
    }
}

byte attributeOf(word window) {
    return window == 0 ? card.config.window_a_attribute : card.config.window_b_attribute;
}

unsigned long windowStart(word window) {
    return static_cast<unsigned long>(card.position[window]) * card.config.granularity_kb * 1024UL;
}

}  // namespace

void cardReset(const card_config_T& config) {
    ensureMemory();
    card.config = config;
    std::memset(card.memory, 0, VIDEO_MEMORY_SIZE);
    card.mode = TEXT_MODE;
    card.position[0] = card.position[1] = 0;
    card.window_calls = 0;
    card.mode_sets = 0;
}

word vbeReturnModeInfo(word mode, byte info[256]) {
    if (mode != MODE_101 || !card.config.offers_mode_101) return VBE_FAILURE;
    std::memset(info, 0, 256);
    info[0] = 0x9B;  // mode supported, colour, graphics, windowed
    info[2] = card.config.window_a_attribute;
    info[3] = card.config.window_b_attribute;
    writeLe16(info + 4, card.config.granularity_kb);
    writeLe16(info + 6, 64);               // window size in KB
    writeLe16(info + 8, 0xA000);           // window A segment
    writeLe16(info + 10, 0xA000);          // window B segment
    writeLe16(info + 16, MODE_101_WIDTH);  // bytes per scan line
    writeLe16(info + 18, MODE_101_WIDTH);
    writeLe16(info + 20, MODE_101_HEIGHT);
    info[25] = 8;  // bits per pixel
    return VBE_SUCCESS;
}

word vbeSetMode(word mode) {
    ensureMemory();
    card.mode_sets++;
    const word plain = mode & 0x7FFF;
    if (plain == MODE_101 && card.config.refuses_mode_101) return VBE_FAILURE;
    if (plain != MODE_101 && plain != TEXT_MODE) return VBE_FAILURE;
    if ((mode & 0x8000) == 0) std::memset(card.memory, 0, VIDEO_MEMORY_SIZE);
    card.mode = plain;
    card.position[0] = card.position[1] = 0;
    notifyModeSet(plain);
    return VBE_SUCCESS;
}

void vbeSetWindow(word window, word position) {
    card.window_calls++;
    if (window > 1 || (attributeOf(window) & WINDOW_EXISTS) == 0) return;
    const unsigned long start = static_cast<unsigned long>(position) * card.config.granularity_kb * 1024UL;
    if (start + VIDEO_WINDOW_SIZE > VIDEO_MEMORY_SIZE) return;  // as a card would: ignored
    card.position[window] = position;
}

byte* videoWindow(word window) {
    ensureMemory();
    const byte needed = WINDOW_EXISTS | WINDOW_WRITABLE;
    if (window > 1 || (attributeOf(window) & needed) != needed) return card.discard;
    return card.memory + windowStart(window);
}

const byte* videoMemory() {
    ensureMemory();
    return card.memory;
}

word currentVideoMode() { return card.mode; }
word windowPosition(word window) { return window > 1 ? 0 : card.position[window]; }
unsigned long windowControlCalls() { return card.window_calls; }
unsigned long modeSets() { return card.mode_sets; }
