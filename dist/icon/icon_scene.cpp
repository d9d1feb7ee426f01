// One cell of grass with the player on it, in the middle of an otherwise
// empty world: tiles above 5 draw nothing, so isoview's own view draws
// exactly that one stack and its person, at the offsets the programs use.
#include "dist/icon/icon.h"

#include "graphics/graphic_data.h"
#include "graphics/image_format.h"
#include "host/headless/headless_host.h"
#include "isoview/isoview.h"
#include "platform/video.h"
#include "render/scroll.h"
#include "world/map.h"
#include "world/person.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Runs the engine headless through one scripted drawing and turns its indexed screen into a
// cropped RGBA picture. Colour 0 serves as both background and mark of transparency, so the two
// images are checked for it once loaded and before anything is drawn. The program rules must be in
// place before the map is built, since they supply the world. Failures end the process instead of
// returning to the caller.
constexpr int16 CENTRE = 50;
constexpr byte GRASS = 3;
constexpr byte NO_GROUND = 6;  // beyond the six tiles: no image
constexpr byte BACKGROUND = 0;

// The two writes for the centre cell must follow the loop, which would overwrite them. Persons
// other than 1 are named by no cell, so the view does not draw them.
void emptyWorldWithOneCell(TMap& world) {
    for (int16 y = 0; y < MAX_MAP_Y; y++) {
        for (int16 x = 0; x < MAX_MAP_X; x++) {
            world.writeMap(Emap_tile, x, y, NO_GROUND);
            world.writeMap(Emap_height, x, y, 0);
            world.writeMap(Emap_person, x, y, 0);
        }
    }
    world.writeMap(Emap_tile, CENTRE, CENTRE, GRASS);
    world.writeMap(Emap_person, CENTRE, CENTRE, 1);
}

program_T iconProgram() {
    program_T rules = isoview::PROGRAM;
    rules.make_missing_map = emptyWorldWithOneCell;
    return rules;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "isoicon: %s\n", message.c_str());
    std::exit(1);
}

// An image painting the background's colour would get holes.
struct background_painter_T {
    const byte* stream;
    bool paints = false;
    void line(unsigned, unsigned) {}
    // `pixels` is an offset into the stream. `paints` stays true once set, so one hit in any run
    // counts for the whole image.
    void run(unsigned, unsigned, unsigned pixels, unsigned count) {
        for (unsigned i = 0; i < count; i++) paints = paints || stream[pixels + i] == BACKGROUND;
    }
};

void refuseBackgroundColour(const byte* image, const char* what) {
    background_painter_T painter{image + IMAGE_LENGTH_BYTES};
    walkImageStream(painter.stream, readLe16(image), painter);
    if (painter.paints) fail(std::string(what) + " paints colour 0, which the icon keeps for its background");
}

rgba_picture_T cutPainted(const std::vector<byte>& screen) {
    // The bounds start inside out, so the first painted pixel sets all four, and `right` still at
    // -1 means nothing was painted.
    int left = MAX_X_LINE, right = -1, top = MAX_Y_LINE, bottom = -1;
    for (int y = 0; y < MAX_Y_LINE; y++) {
        for (int x = 0; x < MAX_X_LINE; x++) {
            if (screen[y * MAX_X_LINE + x] == BACKGROUND) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) fail("the scene drew nothing");
    rgba_picture_T cut;
    // Both bounds are inclusive: columns 300 to 339 make a width of 40.
    cut.width = right - left + 1;
    cut.height = bottom - top + 1;
    cut.rgba.assign(static_cast<std::size_t>(cut.width) * cut.height * 4, 0);
    for (int y = 0; y < cut.height; y++) {
        for (int x = 0; x < cut.width; x++) {
            const byte index = screen[(top + y) * MAX_X_LINE + left + x];
            // Skipped pixels keep the zeros from assign, alpha included, and so stay transparent.
            if (index == BACKGROUND) continue;
            byte* out = &cut.rgba[(static_cast<std::size_t>(y) * cut.width + x) * 4];
            out[0] = expandSixBits(palette_data[index]._RED & 63);
            out[1] = expandSixBits(palette_data[index]._GREEN & 63);
            out[2] = expandSixBits(palette_data[index]._BLUE & 63);
            out[3] = 255;
        }
    }
    return cut;
}

}  // namespace

rgba_picture_T renderIconScene(const std::string& graphic_data_file) {
    // Static because `program` still points at it after this function returns.
    static const program_T rules = iconProgram();
    rgba_picture_T cut;
    const run_result_T run = runScripted(script_T{}, [&] {
        program = &rules;
        clearGraphicData();
        // Only a pointer into the caller's string is kept, so loading has to happen within this
        // call.
        GRAPHIC_DATA_FILE = graphic_data_file.c_str();
        MAP_FILE_NAME = "";  // no such file: the rules above make the world
        for (int i = 1; i <= MAX_PERSON; i++) person[i] = new TPerson(static_cast<int16>(i));
        for (int i = 0; i < MAX_BUFFER; i++) {
            if (!allocateVirtualBuffer(i)) fail("out of memory");
        }
        loadGraphicData();
        refuseBackgroundColour(tile_data[GRASS * 4], "the grass tile image");
        refuseBackgroundColour(object_data[0], "the player's first image");
        map = new TMap;
        person[1]->setX(CENTRE);
        person[1]->setY(CENTRE);
        initGraph();
        uploadPalette(palette_data);
        drawScroll();
        cut = cutPainted(screenIndices());
    });
    // The status stays negative when the lambda runs to its end; even 0 means the engine exited
    // early, before `cut` was filled.
    if (run.exit_status >= 0) fail(graphic_data_file + ": " + run.output);
    return cut;
}
