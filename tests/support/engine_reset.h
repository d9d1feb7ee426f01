#pragma once
// Engine code run over the headless host from a fresh engine: every
// program-wide object released and the engine's globals back to what a new
// process holds, then a freshly powered-on PC.
#include "host/headless/headless_host.h"

// Releases every program-wide object and resets the engine's globals.
void resetEngine();
// resetEngine, then scriptPowerOn.
void enginePowerOn(const script_T& script);
// resetEngine, then runScripted.
run_result_T runEngine(const script_T& script, const std::function<void()>& body);
