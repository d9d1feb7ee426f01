// The one map of a run, and its storage.
#include "world/map.h"

#include "pc/pc.h"
#include "platform/error.h"

const char* MAP_FILE_NAME = "MAP.DAT";

TMap* map = nullptr;

// The store is one start-up block; a program that cannot have it stops the
// way its other start-up allocations do.
void* TMap::operator new(std::size_t bytes) { return allocateOrFail(bytes, "Map Allocation Error", "TMap"); }

void TMap::operator delete(void* block) { freeBlock(block); }

TMap::~TMap() = default;

void releaseMap() {
    delete map;
    map = nullptr;
}
