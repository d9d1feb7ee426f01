/*
 * Builds both scene lists on first use, as function-local statics, and returns the same vectors
 * ever after. A still scene holds only a closure, so its world is set up when set_up runs, not
 * here.
 */
#include "bench/bench_scenes.h"

#include "bench/bench_world.h"

namespace {

std::vector<bench_scene_T> stillScenes() {
    std::vector<bench_scene_T> scenes;
    for (const view_choice_T& view : VIEWS)
        for (scene_T place : {SCENE_START, SCENE_CORNER, SCENE_HILLS})
            scenes.push_back({std::string(view.name) + "/" + sceneName(place),
                              [&view, place] { setUpWorld(view, place); },
                              {}});
    return scenes;
}

std::vector<bench_scene_T>& scenes() {
    static std::vector<bench_scene_T> all = stillScenes();
    return all;
}

}  // namespace

const std::vector<bench_scene_T>& benchScenes() { return scenes(); }

// Growing the vector may move its elements, so a reference to a scene taken earlier does not
// outlast this call.
void addBenchScene(bench_scene_T scene) { scenes().push_back(std::move(scene)); }

std::vector<growth_scene_T>& growthScenes() {
    static std::vector<growth_scene_T> all = [] {
        std::vector<growth_scene_T> growth;
        for (int height : {0, 4, 16, 64})
            growth.push_back({"growth/h" + std::to_string(height), static_cast<byte>(height), 0, 0});
        return growth;
    }();
    return all;
}

void setUpGrowth(const growth_scene_T& scene) {
    setUpWorld(VIEWS[0], SCENE_START);
    // Needs the map that setUpWorld has just started.
    levelMap(scene.height);
}
