// isoview's exit: text mode, the report, then the map and the image are freed.
#include "isoview/isoview.h"
#include "pc/pc.h"
#include "platform/video.h"
#include "world/map.h"

#include <cstdio>

namespace isoview {

void closeProgram() {
    closeGraph();
    char text[256];
    std::snprintf(text, sizeof text,
                  "* VIDEO write bank : %d\n* VIDEO read  bank : %d\n* VIDEO shift bank : %d\n\n"
                  "o Average Flipping : %f\n",
                  write_bank, read_bank, shift_bank, static_cast<double>(counter) * 100.0 / start_time);
    writeOutput(text);
    delete map;
    map = nullptr;
    freeVirtualBuffer();
}

}  // namespace isoview
