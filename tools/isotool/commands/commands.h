#pragma once
// isotool's commands, one file each (tiled/ holds the Tiled pair). Each
// returns the exit status; the arguments follow the command's name.
#include "tools/isotool/tool.h"

int exportCommand(const arguments_T& arguments);
int importCommand(const arguments_T& arguments);
int renderCommand(const arguments_T& arguments);
int checkCommand(const arguments_T& arguments);
int overviewCommand(const arguments_T& arguments);
int buildCommand(const arguments_T& arguments);
int mapExportCommand(const arguments_T& arguments);
int replayCheckCommand(const arguments_T& arguments);
int worldLinkCommand(const arguments_T& arguments);
int worldUnlinkCommand(const arguments_T& arguments);
