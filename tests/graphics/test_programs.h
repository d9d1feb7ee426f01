#pragma once
// The two programs' rules as the graphics tests need them, without linking
// the drivers: only the fields the loader and the fatal exits read matter.
#include "platform/program.h"

extern const program_T VIEWER_RULES;  // like isoview
extern const program_T EDITOR_RULES;  // like isoedit
