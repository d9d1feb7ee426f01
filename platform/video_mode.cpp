// The switch into VESA mode 0x101 and back, and the choice of the windows
// and of the window step from the card's mode information.
#include "pc/pc.h"
#include "platform/error.h"
#include "platform/frame_writes.h"
#include "platform/program.h"
#include "platform/video.h"

word write_bank = 0;
word read_bank = 0;
word shift_bank = 0;
word CURRENT_BANK = 0;

namespace {

// The start of the VBE ModeInfoBlock; the rest is not read. VESAinfo is the
// engine's name for the block, which the naming check would want as a
// record type (`_T`), so the check is silenced for it.
struct VESAinfo {  // NOLINT(readability-identifier-naming)
    byte bytes[256];
    byte windowAAttribute() const { return bytes[2]; }
    byte windowBAttribute() const { return bytes[3]; }
    word windowGranularity() const { return readLe16(bytes + 4); }
};

constexpr byte READABLE_WINDOW = 3;  // exists and readable
constexpr byte WRITABLE_WINDOW = 5;  // exists and writable

void chooseWindows(const VESAinfo& info) {
    // Four tests, each overriding the ones before: window B wins whenever it qualifies.
    if ((info.windowAAttribute() & READABLE_WINDOW) == READABLE_WINDOW) read_bank = 0;
    if ((info.windowAAttribute() & WRITABLE_WINDOW) == WRITABLE_WINDOW) write_bank = 0;
    if ((info.windowBAttribute() & READABLE_WINDOW) == READABLE_WINDOW) read_bank = 1;
    if ((info.windowBAttribute() & WRITABLE_WINDOW) == WRITABLE_WINDOW) write_bank = 1;
}

word findShift(word granularity) {
    for (word s = 0; s < 16; s++) {
        if ((64 >> s) == granularity) return s;
    }
    return program->shift_fallback;
}

}  // namespace

void initGraph() {
    VESAinfo info{};
    if (vbeReturnModeInfo(VESA_MODE, info.bytes) != VBE_SUCCESS) occurError("VESA DRIVER not supported.");
    chooseWindows(info);
    shift_bank = findShift(info.windowGranularity());
    if ((vbeSetMode(VESA_MODE) >> 8) == 0x01) occurError("This mode not supported.");
}

void closeGraph() { vbeSetMode(TEXT_MODE); }

void resetVideoState() {
    write_bank = read_bank = shift_bank = 0;
    CURRENT_BANK = 0;
    deferFrameWrites(frame_writes_T{});
}
