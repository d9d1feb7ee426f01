#pragma once
// What the window host settles in the process before anything else runs.

// Standard input, output and error that were closed are opened on
// /dev/null.
void prepareProcess();
