#pragma once
// The scenes of the frame benchmark. Each is one frame, drawn again and
// again: by the engine (drawScroll), by both SDL peers and, under
// callgrind, by the engine alone for its instruction counts. A scene that
// moves (a recorded walk) moves its world before each frame; another file
// adds such a scene with addBenchScene before the benchmarks start.
#include "base/types.h"

#include <functional>
#include <string>
#include <vector>

struct bench_scene_T {
    std::string name;                    // "isoview/start"
    std::function<void()> set_up;        // the world as the first frame finds it
    std::function<void()> before_frame;  // moves the world before each frame; empty: it stands still
};

// Every view at every place (the main character at the shipped start, at
// the map corner, on the hills), then what was added.
const std::vector<bench_scene_T>& benchScenes();
void addBenchScene(bench_scene_T scene);

// The shipped start on maps whose every height is N, engine only: how a
// frame's cost grows with the images it draws.
struct growth_scene_T {
    std::string name;  // "growth/hN"
    byte height;
    long pixels;  // literal pixels its images write, covered ones included
    long calls;   // putImage calls that draw an image
};
std::vector<growth_scene_T>& growthScenes();
void setUpGrowth(const growth_scene_T& scene);
