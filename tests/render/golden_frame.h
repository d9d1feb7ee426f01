#pragma once
// Golden frames: the off-screen image (640 x 448 palette indices) held
// against tests/render/golden/NAME.png, an indexed PNG of the frame that
// any picture viewer shows. Its colours are a fixed viewing palette, not
// the engine's: only the indices are compared. The file also carries the
// frame's 64-bit FNV-1a hash as the text "frame-hash".
//
// Where isotool's PNG code is in the build (the native and Windows builds),
// the golden is decoded and compared pixel by pixel, and its hash must
// match its pixels. A frame that differs writes NAME.actual.png (the new
// frame, a golden as it would be written) and NAME.diff.png (the golden
// darkened, each differing pixel bright magenta) beside the golden. After
// an intended change, look at them, then run the test again with
// ISO_UPDATE_GOLDEN=1 to rewrite the goldens.
//
// The cross builds (WebAssembly, arm64) have no PNG library: they compare
// the frame's hash with the golden's text, and dump a differing frame as
// NAME.actual.pgm (the indices as grey) in the working directory.
#include <string>

void expectGoldenFrame(const std::string& name);
