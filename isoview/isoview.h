#pragma once
// isoview: walk the world.
#include "base/types.h"
#include "platform/program.h"

namespace isoview {

extern const program_T PROGRAM;  // what makes isoview itself

extern int64 counter;     // passes of the main loop
extern int32 start_time;  // the first stamp, then the loop's elapsed hundredths

void initializeProgram();
void closeProgram();
[[noreturn]] void programMain();

}  // namespace isoview
