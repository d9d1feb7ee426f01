// The moving scene, isoview/walk: the shipped walk (bench/walk.isorec, a
// minute's walk across the shipped world that `isoview --timedemo` plays
// too) drawn one step after another. The walk is played headless once; the
// persons as they stand in each pass that follows a step are kept with the
// CRC-32 of the frame the program drew there. Before each benchmark frame
// the world moves on to the next step (the persons and their cells of the
// map, which is all a walk changes), so the engine and both SDL peers draw
// the walk's own frames in turn. The first set-up holds every step's
// frame against the one the program drew and against both peers'.
#include "bench/bench_scenes.h"
#include "bench/bench_world.h"
#include "bench/sdl_peer.h"
#include "host/replay/fingerprints.h"
#include "host/replay/player.h"
#include "isoview/isoview.h"
#include "render/scroll.h"
#include "tests/support/engine_reset.h"
#include "world/map.h"
#include "world/person.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct step_T {
    std::vector<TPerson> persons;  // persons 1 to 3
    std::uint32_t frame;           // the CRC-32 of the frame the program drew
};

std::vector<step_T> steps;
std::vector<std::uint32_t> key_passes;
std::size_t next_step = 0;

[[noreturn]] void giveUp(const char* why) {
    std::fprintf(stderr, "iso_bench: isoview/walk: %s\n", why);
    std::exit(1);
}

recording_T readWalk() {
    std::ifstream in(ISO_BENCH_WALK, std::ios::binary);
    const std::vector<byte> bytes{std::istreambuf_iterator<char>(in), {}};
    recording_T walk;
    std::string problem;
    if (!readRecording(bytes.data(), bytes.size(), walk, problem)) giveUp(("the walk " + problem).c_str());
    return walk;
}

// At the first keystroke check of each pass: the world of a pass after a
// step, as the frame just drawn shows it.
void keepStep(std::uint32_t pass) {
    if (!std::binary_search(key_passes.begin(), key_passes.end(), pass - 1)) return;
    step_T step{{}, screenCrc()};
    for (int k = 1; k <= MAX_PERSON; k++) step.persons.push_back(*person[k]);
    steps.push_back(step);
}

void playWalk() {
    const recording_T walk = readWalk();
    for (const record_T& record : walk.records)
        if (record.kind == Erecord_key) key_passes.push_back(record.pass);
    script_T script;
    script.max_passes = static_cast<int>(walk.records.back().pass) + 1;
    enginePowerOn(script);
    playback_T how;
    how.at_pass = keepStep;
    startPlayback(walk, how, ISO_BENCH_WALK);
    const run_result_T run = scriptRun([] { isoview::programMain(); });
    stopPlayback();
    if (run.exit_status != 0 || playbackOutcome().differed || steps.empty())
        giveUp(
            "the walk does not play on the shipped world (make it again with tests/replay/walk_recording)");
}

// The persons of step `i`, each on its own cell of the map.
void moveTo(std::size_t i) {
    for (int k = 1; k <= MAX_PERSON; k++)
        map->writeMap(Emap_person, person[k]->returnX(), person[k]->returnY(), 0);
    for (int k = 1; k <= MAX_PERSON; k++) *person[k] = steps[i].persons[k - 1];
    for (int k = 1; k <= MAX_PERSON; k++)
        map->writeMap(Emap_person, person[k]->returnX(), person[k]->returnY(), static_cast<byte>(k));
}

void checkEveryStep() {
    std::vector<byte> peer(640 * 480);
    peerOpen();
    for (std::size_t i = 0; i < steps.size(); i++) {
        moveTo(i);
        drawScroll();
        if (screenCrc() != steps[i].frame) giveUp("a step's frame is not the one the program drew");
        const std::vector<byte> engine = screenIndices();
        for (peer_clear_T clear : {PEER_SDL_FILL, PEER_MEMSET}) {
            peerFrame(clear);
            peerScreen(peer.data());
            if (peer != engine) giveUp("a step's frame differs from a peer's");
        }
    }
    peerClose();
    std::printf("isoview/walk: %zu steps, each frame the program's and both peers'\n", steps.size());
}

void setUp() {
    const bool first = steps.empty();
    if (first) playWalk();
    setUpWorld(VIEWS[0], SCENE_START);
    if (first) checkEveryStep();
    next_step = 0;
}

void nextStep() {
    moveTo(next_step);
    next_step = next_step + 1 == steps.size() ? 0 : next_step + 1;
}

[[maybe_unused]] const bool added = [] {
    addBenchScene({"isoview/walk", setUp, nextStep});
    return true;
}();

}  // namespace
