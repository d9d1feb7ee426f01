#pragma once
// The two programs' own rules, so the loader is tested against exactly what
// each driver declares.
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"

inline const program_T& VIEWER_RULES = isoview::PROGRAM;
inline const program_T& EDITOR_RULES = isoedit::PROGRAM;
