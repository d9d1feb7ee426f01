#pragma once
// The window's event queue.

// Takes every waiting event: keys into the BIOS buffer, the window's own
// keys (Alt+Enter, F11: fullscreen) kept from it. True when the user asked
// to close the window.
bool pumpEvents();
