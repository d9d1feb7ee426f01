/*
 * Brings the engine to a known world for a scene and measures what a frame of that world draws.
 * setUpWorld has to run first, since the other functions work on the engine's global map, persons
 * and image tables. The two counters draw nothing: they follow the placements that walkView
 * reports.
 */
#include "bench/bench_world.h"

#include "bench/view_walk.h"
#include "graphics/encoder.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "tests/support/engine_reset.h"

#include <cstdio>
#include <cstdlib>
#include <map>

const view_choice_T VIEWS[3] = {
    {"isoview", &isoview::PROGRAM, 0},
    {"isoedit0", &isoedit::PROGRAM, 0},
    {"isoedit4", &isoedit::PROGRAM, 4},
};

const char* sceneName(scene_T scene) {
    switch (scene) {
    case SCENE_START: return "start";
    case SCENE_CORNER: return "corner";
    case SCENE_HILLS: return "hills";
    }
    return "?";
}

namespace {

// Sum of the heights of the drawn half of the diamond around the centre
// that a main character at (px, py) gives.
long viewHeight(int px, int py) {
    long sum = 0;
    for (int y = -20; y <= 20; ++y) {
        const int wide = 20 - (y < 0 ? -y : y);
        // The second condition cuts the diamond to x + y <= -1. At y = 0 that leaves x from -20 to
        // -1, at y = 9 only -11 and -10, and from y = 10 on nothing.
        for (int x = -wide; x <= wide && x + y <= -1; ++x)
            sum += map->readMap(Emap_height, static_cast<int16>(px + 3 + x), static_cast<int16>(py + 7 + y));
    }
    return sum;
}

// Tries each map cell as the character's position and keeps the one with the highest sum. The
// comparison is strict, so among equal sums the first in row order wins and the scene is the same
// on every run.
void placeOnHills() {
    long best = -1;
    int best_x = 0;
    int best_y = 0;
    for (int py = 0; py < MAX_MAP_Y; ++py) {
        for (int px = 0; px < MAX_MAP_X; ++px) {
            const long sum = viewHeight(px, py);
            if (sum > best) {
                best = sum;
                best_x = px;
                best_y = py;
            }
        }
    }
    person[MAIN_CHARACTER]->warpXY(static_cast<int16>(best_x), static_cast<int16>(best_y));
}

}  // namespace

void setUpWorld(const view_choice_T& view, scene_T scene) {
    enginePowerOn(script_T{});
    program = view.program;
    const run_result_T started = scriptRun([&] {
        if (view.program == &isoview::PROGRAM) isoview::initializeProgram();
        else isoedit::initializeProgram();
    });
    // Only a status of -1 together with a map counts as started; viewHeight and levelMap use the
    // map without testing it.
    if (started.exit_status != -1 || map == nullptr) {
        std::fprintf(stderr, "iso_bench: the shipped world did not start (%s)\n", started.output.c_str());
        std::exit(1);
    }
    VIEW_INSET = view.inset;
    if (scene == SCENE_CORNER) person[MAIN_CHARACTER]->warpXY(0, 0);
    // The search reads the heights just loaded, so it can only follow the start.
    if (scene == SCENE_HILLS) placeOnHills();
}

void levelMap(byte height) {
    for (int16 y = 0; y < MAX_MAP_Y; ++y)
        for (int16 x = 0; x < MAX_MAP_X; ++x) map->writeMap(Emap_height, x, y, height);
}

long framePixels() {
    std::map<const byte*, picture_T> pictures;
    long pixels = 0;
    walkView([&](const placement_T& at) {
        const byte* image = at.is_person ? object_data[at.index] : tile_data[at.index];
        // Each image is decoded once per call and found again by its data's address, however many
        // placements share it.
        auto found = pictures.find(image);
        if (found == pictures.end()) found = pictures.emplace(image, decodeImage(image)).first;
        const picture_T& picture = found->second;
        for (std::size_t l = 0; l < picture.size(); ++l) {
            const int line = at.y + static_cast<int>(l);
            if (line >= 448) break;
            for (std::size_t c = 0; c < picture[l].size(); ++c) {
                if (picture[l][c] != TRANSPARENT && at.x + static_cast<int>(c) < 640) ++pixels;
            }
        }
    });
    return pixels;
}

long frameImageCalls() {
    long calls = 0;
    walkView([&](const placement_T&) { ++calls; });
    return calls;
}
