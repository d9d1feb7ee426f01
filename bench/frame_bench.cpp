// The frame benchmark. Every frame is first checked to be the same, byte
// for byte on the whole screen, as both SDL peers'; then every benchmark
// runs once a round, in interleaved rounds (rounds.h):
//   engine/SCENE       drawScroll with its flipPage over the programs' card
//   peer/SCENE         the SDL2 composition of the same frame
//   peer_memset/SCENE  the same, with memset in place of SDL_FillRect
//   engine_at_once/…   the engine's frame with the image batch switched off
//   floor              one clear and one flip's worth of memset and memcpy
//   growth/hN          the engine's isoview frame with every height N
// and the summary gives each ratio's median and range over the rounds.
//
//   iso_bench [--rounds=N] [--wall-clock] [Google Benchmark's flags]
//   iso_bench --check           the frame check alone
//   iso_bench --count=SCENE:N   N frames of one scene, untimed, for callgrind
//                               (bench/count_instructions.sh)
//   iso_bench --scenes          the scenes' names, one a line
#include "bench/bench_scenes.h"
#include "bench/bench_world.h"
#include "bench/frame_floor.h"
#include "bench/rounds.h"
#include "bench/sdl_peer.h"
#include "graphics/batch/image_batch.h"
#include "render/scroll.h"
#include "tests/support/engine_reset.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int DEFAULT_ROUNDS = 7;
constexpr int FEWEST_ROUNDS = 1;
const char* const START = "isoview/start";

// Targets of the engine's frame on one thread (docs/PERFORMANCE.md).
constexpr double TARGET_MEMSET_AT_START = 7.0;
constexpr double TARGET_MEMSET_EVERYWHERE = 4.0;
constexpr double TARGET_FLOOR_OVER_ENGINE = 3.5;

void engineFrame(const bench_scene_T& scene) {
    if (scene.before_frame) scene.before_frame();
    drawScroll();
}

void peerSceneFrame(const bench_scene_T& scene, peer_clear_T clear) {
    if (scene.before_frame) scene.before_frame();
    peerFrame(clear);
}

// The engine's frame against both peers; a difference ends the run.
bool sameFrame(const std::string& name, const bench_scene_T* scene) {
    if (scene != nullptr && scene->before_frame) scene->before_frame();
    drawScroll();
    const std::vector<byte> engine = screenIndices();
    std::vector<byte> peer(engine.size());
    peerOpen();
    bool same = true;
    for (peer_clear_T clear : {PEER_SDL_FILL, PEER_MEMSET}) {
        peerFrame(clear);
        peerScreen(peer.data());
        const auto diff = std::mismatch(engine.begin(), engine.end(), peer.begin());
        if (diff.first != engine.end()) {
            const long at = diff.first - engine.begin();
            std::fprintf(stderr,
                         "iso_bench: %s: the %s frame differs first at (%ld, %ld): engine %d, peer %d\n",
                         name.c_str(), clear == PEER_SDL_FILL ? "peer" : "peer_memset", at % 640, at / 640,
                         *diff.first, *diff.second);
            same = false;
        }
    }
    peerClose();
    return same;
}

bool checkFrames() {
    bool same = true;
    int frames = 0;
    for (const bench_scene_T& scene : benchScenes()) {
        scene.set_up();
        std::printf("%-24s %8ld literal pixels drawn\n", scene.name.c_str(), framePixels());
        same = sameFrame(scene.name, &scene) && same;
        ++frames;
    }
    for (growth_scene_T& growth : growthScenes()) {
        setUpGrowth(growth);
        growth.pixels = framePixels();
        growth.calls = frameImageCalls();
        same = sameFrame(growth.name, nullptr) && same;
        ++frames;
    }
    std::printf("frame check: %d frames, each compared with both SDL peers: %s\n", frames,
                same ? "identical" : "DIFFERENT");
    return same;
}

void countFrames(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const char* peerKind(peer_clear_T clear) { return clear == PEER_SDL_FILL ? "peer" : "peer_memset"; }

// Each scene's engine frame beside its two peers, so that they run close
// together in every round.
void registerBenchmarks() {
    for (const bench_scene_T& scene : benchScenes()) {
        benchmark::RegisterBenchmark(("engine/" + scene.name).c_str(), [&scene](benchmark::State& state) {
            scene.set_up();
            for (auto _ : state) engineFrame(scene);
            countFrames(state);
        })->Unit(benchmark::kMicrosecond);
        for (peer_clear_T clear : {PEER_SDL_FILL, PEER_MEMSET}) {
            benchmark::RegisterBenchmark((std::string(peerKind(clear)) + "/" + scene.name).c_str(),
                                         [&scene, clear](benchmark::State& state) {
                                             scene.set_up();
                                             peerOpen();
                                             for (auto _ : state) peerSceneFrame(scene, clear);
                                             peerClose();
                                             countFrames(state);
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
        if (scene.name == START) {
            benchmark::RegisterBenchmark("floor", [](benchmark::State& state) {
                floorOpen();
                for (auto _ : state) floorFrame();
                floorClose();
                countFrames(state);
            })->Unit(benchmark::kMicrosecond);
            // The same frame with every image drawn at once, as without the batch.
            benchmark::RegisterBenchmark("engine_at_once/isoview/start", [&scene](benchmark::State& state) {
                scene.set_up();
                image_batching_enabled = false;
                for (auto _ : state) engineFrame(scene);
                image_batching_enabled = true;
                countFrames(state);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    for (const growth_scene_T& growth : growthScenes()) {
        benchmark::RegisterBenchmark(growth.name.c_str(), [&growth](benchmark::State& state) {
            setUpGrowth(growth);
            for (auto _ : state) drawScroll();
            countFrames(state);
        })->Unit(benchmark::kMicrosecond);
    }
}

std::string ratioText(const spread_T& s) {
    if (!s.any) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", s.median, s.low, s.high);
    return text;
}

double medianFps(const TRoundReporter& rounds, const std::string& name) {
    return spreadOf(rounds.fps(name)).median;
}

void printScenes(const TRoundReporter& rounds) {
    std::printf(
        "\nFrames per second (median of the rounds) and each ratio's median (lowest-highest round):\n");
    std::printf("%-20s %9s %9s %11s  %-22s %-22s\n", "scene", "engine", "sdl peer", "peer memset",
                "engine/peer", "engine/peer_memset");
    double lowest = 0;
    std::string lowest_at;
    for (const bench_scene_T& scene : benchScenes()) {
        const std::vector<double> e = rounds.fps("engine/" + scene.name);
        const std::vector<double> p = rounds.fps("peer/" + scene.name);
        const std::vector<double> m = rounds.fps("peer_memset/" + scene.name);
        if (!spreadOf(e).any) continue;
        const spread_T over_memset = spreadOf(ratios(e, m));
        std::printf("%-20s %9.0f %9.0f %11.0f  %-22s %-22s\n", scene.name.c_str(), spreadOf(e).median,
                    spreadOf(p).median, spreadOf(m).median, ratioText(spreadOf(ratios(e, p))).c_str(),
                    ratioText(over_memset).c_str());
        if (over_memset.any && (lowest_at.empty() || over_memset.median < lowest)) {
            lowest = over_memset.median;
            lowest_at = scene.name;
        }
    }
    const std::vector<double> start = rounds.fps(std::string("engine/") + START);
    const spread_T floor_over = spreadOf(ratios(rounds.fps("floor"), start));
    const spread_T batched = spreadOf(ratios(start, rounds.fps("engine_at_once/isoview/start")));
    if (floor_over.any)
        std::printf("\nfloor %.0f fps; floor/engine at %s %s\n", medianFps(rounds, "floor"), START,
                    ratioText(floor_over).c_str());
    if (batched.any)
        std::printf("%s with every image drawn at once: %.0f fps; batched/at once %s\n", START,
                    medianFps(rounds, "engine_at_once/isoview/start"), ratioText(batched).c_str());
    const spread_T at_start = spreadOf(ratios(start, rounds.fps(std::string("peer_memset/") + START)));
    if (at_start.any && floor_over.any && !lowest_at.empty())
        std::printf(
            "targets: engine/peer_memset >= %.0f at %s (%.2f), >= %.0f at every scene (lowest %.2f, %s); "
            "floor/engine <= %.1f (%.2f)\n",
            TARGET_MEMSET_AT_START, START, at_start.median, TARGET_MEMSET_EVERYWHERE, lowest,
            lowest_at.c_str(), TARGET_FLOOR_OVER_ENGINE, floor_over.median);
}

void printGrowth(const TRoundReporter& rounds) {
    const std::vector<growth_scene_T>& growth = growthScenes();
    const bool any = std::any_of(growth.begin(), growth.end(),
                                 [&](const growth_scene_T& g) { return spreadOf(rounds.fps(g.name)).any; });
    if (!any) return;
    std::printf("\n%-12s %9s %7s %10s %7s %8s  %s\n", "growth", "fps", "us", "pixels", "calls", "ns/call",
                "per call / h0's");
    const growth_scene_T& h0 = growth.front();
    const std::vector<double> h0_fps = rounds.fps(h0.name);
    for (const growth_scene_T& g : growth) {
        const std::vector<double> f = rounds.fps(g.name);
        const spread_T fps = spreadOf(f);
        if (!fps.any || g.calls == 0) continue;
        // A call's cost beside h0's: (1/f / calls) / (1/h0 / h0 calls), per round.
        std::vector<double> per_call = ratios(h0_fps, f);
        for (double& r : per_call) r *= static_cast<double>(h0.calls) / static_cast<double>(g.calls);
        std::printf("%-12s %9.0f %7.1f %10ld %7ld %8.1f  %s\n", g.name.c_str(), fps.median, 1e6 / fps.median,
                    g.pixels, g.calls, 1e9 / fps.median / static_cast<double>(g.calls),
                    ratioText(spreadOf(per_call)).c_str());
    }
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one;
    return file >> one ? one : "?";
}

// N frames of one scene and nothing else, so that callgrind, told to count
// only inside this function, gives a frame's instructions per pass.
[[gnu::noinline]] void drawCountedFrames(const bench_scene_T& scene, int frames) {
    for (int i = 0; i < frames; ++i) engineFrame(scene);
}

int countInstructions(const std::string& what) {
    const std::size_t colon = what.rfind(':');
    const std::string name = what.substr(0, colon);
    const int frames = colon == std::string::npos ? 0 : std::atoi(what.c_str() + colon + 1);
    bench_scene_T scene;
    for (const bench_scene_T& s : benchScenes())
        if (s.name == name) scene = s;
    for (const growth_scene_T& g : growthScenes())
        if (g.name == name) scene = {g.name, [&g] { setUpGrowth(g); }, {}};
    if (!scene.set_up || frames <= 0) {
        std::fprintf(stderr, "iso_bench: --count=SCENE:FRAMES, with SCENE one of the bench's scenes\n");
        return 2;
    }
    scene.set_up();
    engineFrame(scene);  // the first frame finds the caches cold
    drawCountedFrames(scene, frames);
    return 0;
}

// Our own flags; the rest goes to Google Benchmark, with a shorter time per
// benchmark unless one is given (a round of every benchmark is about 7 s).
struct options_T {
    int rounds = DEFAULT_ROUNDS;
    bool wall_clock = false;  // frames over the wall clock's time, not the thread's
    bool check_only = false;
    bool list_scenes = false;
    std::string count;
    std::vector<char*> benchmark_args;
};

options_T readOptions(int argc, char** argv) {
    static char min_time[] = "--benchmark_min_time=0.2";
    options_T options;
    bool timed = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--rounds=", 0) == 0)
            options.rounds = std::max(FEWEST_ROUNDS, std::atoi(arg.c_str() + 9));
        else if (arg == "--check") options.check_only = true;
        else if (arg == "--scenes") options.list_scenes = true;
        else if (arg == "--wall-clock") options.wall_clock = true;
        else if (arg.rfind("--count=", 0) == 0) options.count = arg.substr(8);
        else {
            timed = timed || arg.rfind("--benchmark_min_time", 0) == 0;
            options.benchmark_args.push_back(argv[i]);
        }
    }
    if (!timed) options.benchmark_args.push_back(min_time);
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    if (chdir(ISO_BENCH_DATA_DIR) != 0) {
        std::fprintf(stderr, "iso_bench: no data folder %s (build the shipped_data target)\n",
                     ISO_BENCH_DATA_DIR);
        return 1;
    }
    options_T options = readOptions(argc, argv);
    if (!options.count.empty()) return countInstructions(options.count);
    if (options.list_scenes) {
        for (const bench_scene_T& scene : benchScenes()) std::printf("%s\n", scene.name.c_str());
        for (const growth_scene_T& growth : growthScenes()) std::printf("%s\n", growth.name.c_str());
        return 0;
    }
    if (!checkFrames()) return 1;
    if (options.check_only) return 0;
    int count = static_cast<int>(options.benchmark_args.size());
    benchmark::Initialize(&count, options.benchmark_args.data());
    if (benchmark::ReportUnrecognizedArguments(count, options.benchmark_args.data())) return 1;
    registerBenchmarks();
    const std::string load_before = loadAverage();
    TRoundReporter rounds(options.wall_clock);
    for (int r = 0; r < options.rounds; ++r) {
        std::fprintf(stderr, "round %d of %d, load average %s\n", r + 1, options.rounds,
                     loadAverage().c_str());
        benchmark::RunSpecifiedBenchmarks(&rounds);
        rounds.nextRound();
    }
    std::printf("\n%d interleaved rounds (%s time); load average %s before, %s after\n", rounds.rounds(),
                options.wall_clock ? "wall clock" : "the thread's", load_before.c_str(),
                loadAverage().c_str());
    printScenes(rounds);
    printGrowth(rounds);
    resetEngine();
    benchmark::Shutdown();
    return 0;
}
