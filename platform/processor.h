#pragma once
// What the processor the program runs on can do, for the drawing code that
// has a second build for it.

// Whether the processor has AVX2 (false on processors other than x86).
bool processorHasAvx2();
