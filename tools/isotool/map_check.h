#pragma once
// Everything in a map file that the programs would take as it is but that
// shows wrong, or does not show at all.
#include "base/types.h"
#include "tools/isotool/findings.h"

#include <vector>

findings_T examineMap(const std::vector<byte>& bytes);
