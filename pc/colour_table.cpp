// The VGA colour table (DAC): a write index at port 3C8h and a data port at
// 3C9h that takes red, green and blue in turn and moves to the next entry
// after the third. Only the low six bits of each value are kept.
#include "pc/internal.h"
#include "pc/pc.h"

namespace {
byte table[256 * 3];
byte write_index = 0;
byte component = 0;
unsigned long version = 1;
}  // namespace

void portOut(word port, byte value) {
    if (port == DAC_WRITE_INDEX_PORT) {
        write_index = value;
        component = 0;
    } else if (port == DAC_DATA_PORT) {
        table[write_index * 3 + component] = value & 0x3F;
        version++;
        if (++component == 3) {
            component = 0;
            write_index = static_cast<byte>(write_index + 1);
        }
    }
}

const byte* colourTable() { return table; }
unsigned long colourTableVersion() { return version; }

void resetColourTable() {
    for (byte& b : table) b = 0;
    write_index = 0;
    component = 0;
    version++;
}
