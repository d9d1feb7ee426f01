#pragma once
// The programs' icon: the player standing on a grass cell, drawn by the
// engine's own renderer from a graphic data file, then scaled to the sizes
// of the desktop's icon theme.
#include "base/types.h"

#include <string>
#include <vector>

// Straight (not premultiplied) 8-bit red, green, blue, alpha per pixel.
struct rgba_picture_T {
    int width = 0;
    int height = 0;
    std::vector<byte> rgba;
};

// The scene cut to what is painted, transparent around it. Ends the
// process with the engine's message when the file cannot be loaded, and
// with its own when the two images paint colour 0, which the scene needs
// for its background.
rgba_picture_T renderIconScene(const std::string& graphic_data_file);

// `picture` centred on a square and scaled to size x size: each source
// pixel is first repeated to at least the target size, then areas are
// averaged, so large icons stay sharp and small ones keep every pixel's
// share.
rgba_picture_T squareIcon(const rgba_picture_T& picture, int size);

// false, with errno-style text in `error`, when the file cannot be written.
bool writeRgbaPng(const std::string& path, const rgba_picture_T& picture, std::string& error);
