#pragma once
// The graphic data file _TAMO.DAT and the tables it fills.
#include "base/types.h"
#include "platform/video.h"

constexpr int MAX_TILE = 24;
constexpr int MAX_CHARA = 24;

extern const char* GRAPHIC_DATA_FILE;  // "_TAMO.DAT"
extern palette_data_T palette_data[MAX_PALETTE];
extern byte* tile_data[MAX_TILE];
extern byte* object_data[MAX_CHARA];
// Widest line of every loaded image (columns from its x), measured at load.
extern word tile_width[MAX_TILE];
extern word object_width[MAX_CHARA];

// Reads the whole file; on any failure the program ends (never returns).
void loadGraphicData();
// Sets every table entry to empty (the drivers' first start-up step).
void clearGraphicData();
// Frees every loaded image and empties the tables (tests, between runs).
void releaseGraphicData();
