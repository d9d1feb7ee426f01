#pragma once
// isoedit: walk the world and change its ground and the view.
#include "base/types.h"
#include "platform/program.h"

class TPerson;

namespace isoedit {

extern const program_T PROGRAM;  // what makes isoedit itself

extern int32 counter;     // passes of the main loop
extern int32 start_time;  // the first stamp, then the loop's elapsed hundredths

void initializeProgram();
void closeProgram();
[[noreturn]] void programMain();

// The main character's command for a key (the arrows were walked already):
// 27 for Escape, 0 for every other key.
int16 runCommand(TPerson& self, int16 key_code);

}  // namespace isoedit
