// isoedit's exit: text mode, the report, then the map and the image are freed.
#include "isoedit/isoedit.h"
#include "pc/pc.h"
#include "platform/video.h"
#include "world/map.h"

#include <cstdio>

namespace isoedit {

void closeProgram() {
    closeGraph();
    // Formed in 64 bits: at this engine's frame rates counter * 100 passes
    // 2^31 within a quarter of an hour.
    const double rate = static_cast<double>(counter * 100) / start_time;
    char text[256];
    std::snprintf(text, sizeof text,
                  "* VIDEO write bank : %d\n* VIDEO read  bank : %d\n* VIDEO shift bank : %d\n\n"
                  "o Average Flipping : %5.2f\n",
                  write_bank, read_bank, shift_bank, rate);
    writeOutput(text);
    delete map;
    map = nullptr;
    freeVirtualBuffer();
}

}  // namespace isoedit
