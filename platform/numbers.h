#pragma once
// Small helpers shared by the persons and the terrain generator.
#include "base/types.h"

int16 sign(int16 value);

// Uniform integer 0 .. num - 1 from a 15-bit generator: r * num / 32768.
int16 random(int16 num);
// The formula alone, for a given generator value r (0 .. 32767).
int16 scaleRandom(int32 r, int16 num);
// The 15-bit generator: next value, and its seed (a fixed start state until seeded).
int32 nextRandom15();
void seedRandom(std::uint32_t seed);
void resetRandom();  // back to the fixed start state
// Tests: replace the generator (nullptr: the built-in one).
void setRandomSource(int32 (*source)());
