#pragma once
// isotool's commands for Tiled, the map editor: a world out to a Tiled map
// and back. Each returns the exit status; the arguments follow the name.
#include "tools/isotool/tool.h"

int tiledExportCommand(const arguments_T& arguments);
int tiledImportCommand(const arguments_T& arguments);
