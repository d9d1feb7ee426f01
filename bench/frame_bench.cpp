// The frame benchmark. Every frame is first checked to be the same, byte
// for byte on the whole screen, as the SDL peer's; then each is timed:
//   engine/VIEW/SCENE       drawScroll with its flipPage over the programs' card
//   peer/VIEW/SCENE         the SDL2 composition of the same frame
//   peer_memset/VIEW/SCENE  the same, with memset in place of SDL_FillRect
//   engine_at_once/…        the engine's frame with the image batch switched off
//   floor                   one clear and one flip's worth of memset and memcpy
//   growth/hN               the engine's isoview frame with every height N, with
//                           its image calls and the cost of one beside h0's
// and the medians of the repetitions give the ratios printed at the end.
#include "bench/bench_world.h"
#include "bench/frame_floor.h"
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
#include <map>
#include <string>
#include <vector>

namespace {

constexpr scene_T SCENES[] = {SCENE_START, SCENE_CORNER, SCENE_HILLS};
constexpr byte GROWTH_HEIGHTS[] = {0, 4, 16, 64};

std::map<std::string, long> growth_pixels;
std::map<std::string, long> growth_calls;

std::string frameName(const char* kind, const view_choice_T& view, scene_T scene) {
    return std::string(kind) + "/" + view.name + "/" + sceneName(scene);
}

std::string growthName(byte height) { return "growth/h" + std::to_string(height); }

void setUpGrowth(byte height) {
    setUpWorld(VIEWS[0], SCENE_START);
    levelMap(height);
}

// The engine's frame against both peers; a difference ends the run.
bool sameFrame(const std::string& name) {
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
    for (const view_choice_T& view : VIEWS)
        for (scene_T scene : SCENES) {
            setUpWorld(view, scene);
            std::printf("%-24s %8ld literal pixels drawn\n", frameName("engine", view, scene).c_str(),
                        framePixels());
            same = sameFrame(frameName("engine", view, scene)) && same;
            ++frames;
        }
    for (byte height : GROWTH_HEIGHTS) {
        setUpGrowth(height);
        growth_pixels[growthName(height)] = framePixels();
        growth_calls[growthName(height)] = frameImageCalls();
        same = sameFrame(growthName(height)) && same;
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

void registerBenchmarks() {
    for (const view_choice_T& view : VIEWS)
        for (scene_T scene : SCENES) {
            benchmark::RegisterBenchmark(frameName("engine", view, scene).c_str(),
                                         [&view, scene](benchmark::State& state) {
                                             setUpWorld(view, scene);
                                             for (auto _ : state) drawScroll();
                                             countFrames(state);
                                         })
                ->Unit(benchmark::kMicrosecond);
            for (peer_clear_T clear : {PEER_SDL_FILL, PEER_MEMSET}) {
                const char* kind = clear == PEER_SDL_FILL ? "peer" : "peer_memset";
                benchmark::RegisterBenchmark(frameName(kind, view, scene).c_str(),
                                             [&view, scene, clear](benchmark::State& state) {
                                                 setUpWorld(view, scene);
                                                 peerOpen();
                                                 for (auto _ : state) peerFrame(clear);
                                                 peerClose();
                                                 countFrames(state);
                                             })
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    // The same frame with every image drawn at once, as without the batch.
    benchmark::RegisterBenchmark("engine_at_once/isoview/start", [](benchmark::State& state) {
        setUpWorld(VIEWS[0], SCENE_START);
        image_batching_enabled = false;
        for (auto _ : state) drawScroll();
        image_batching_enabled = true;
        countFrames(state);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("floor", [](benchmark::State& state) {
        floorOpen();
        for (auto _ : state) floorFrame();
        floorClose();
        countFrames(state);
    })->Unit(benchmark::kMicrosecond);
    for (byte height : GROWTH_HEIGHTS) {
        benchmark::RegisterBenchmark(growthName(height).c_str(), [height](benchmark::State& state) {
            setUpGrowth(height);
            for (auto _ : state) drawScroll();
            countFrames(state);
            state.counters["pixels"] = static_cast<double>(growth_pixels[growthName(height)]);
            state.counters["calls"] = static_cast<double>(growth_calls[growthName(height)]);
        })->Unit(benchmark::kMicrosecond);
    }
}

// Keeps the console's report and gathers seconds per frame: the median
// aggregate where there are repetitions, else the median of the runs.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        benchmark::ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const std::string name = run.run_name.str();
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    m_median[name] =
                        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            } else if (run.iterations > 0) {
                m_runs[name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
            }
        }
    }
    // Seconds per frame, 0 when the benchmark did not run.
    double seconds(const std::string& name) const {
        if (auto m = m_median.find(name); m != m_median.end()) return m->second;
        auto r = m_runs.find(name);
        if (r == m_runs.end() || r->second.empty()) return 0;
        std::vector<double> runs = r->second;
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, std::vector<double>> m_runs;
};

double fps(double seconds) { return seconds > 0 ? 1.0 / seconds : 0; }
double ratio(double a, double b) { return b > 0 ? a / b : 0; }

void printSummary(const TMedianReporter& times) {
    std::printf("\nMedians, frames per second:\n");
    std::printf("%-20s %10s %10s %12s %11s %15s\n", "view/scene", "engine", "sdl peer", "peer memset",
                "engine/peer", "engine/memset");
    for (const view_choice_T& view : VIEWS)
        for (scene_T scene : SCENES) {
            const double e = fps(times.seconds(frameName("engine", view, scene)));
            const double p = fps(times.seconds(frameName("peer", view, scene)));
            const double m = fps(times.seconds(frameName("peer_memset", view, scene)));
            if (e == 0) continue;
            const std::string name = std::string(view.name) + "/" + sceneName(scene);
            std::printf("%-20s %10.0f %10.0f %12.0f %11.2f %15.2f\n", name.c_str(), e, p, m, ratio(e, p),
                        ratio(e, m));
        }
    const double floor = fps(times.seconds("floor"));
    const double start = fps(times.seconds(frameName("engine", VIEWS[0], SCENE_START)));
    std::printf("\nfloor %.0f fps; floor/engine (isoview/start) %.2f\n", floor, ratio(floor, start));
    const double at_once = fps(times.seconds("engine_at_once/isoview/start"));
    if (at_once > 0)
        std::printf("isoview/start with every image drawn at once: %.0f fps; batched/at once %.2f\n", at_once,
                    ratio(start, at_once));
    std::printf("\n%-12s %10s %10s %12s %8s %10s %12s\n", "growth", "fps", "pixels", "ns/1000 px", "calls",
                "ns/call", "call/h0 call");
    const double h0_per_call =
        times.seconds(growthName(0)) * 1e9 / static_cast<double>(growth_calls[growthName(0)]);
    for (byte height : GROWTH_HEIGHTS) {
        const std::string name = growthName(height);
        const double s = times.seconds(name);
        if (s == 0) continue;
        const long pixels = growth_pixels[name];
        const double per_call = s * 1e9 / static_cast<double>(growth_calls[name]);
        std::printf("%-12s %10.0f %10ld %12.1f %8ld %10.1f %12.2f\n", name.c_str(), fps(s), pixels,
                    s * 1e9 / pixels * 1000, growth_calls[name], per_call, ratio(per_call, h0_per_call));
    }
}

// Repetitions by default, so every ratio compares medians.
std::vector<char*> withDefaults(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    const bool given = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    });
    if (!given) {
        args.push_back(repetitions);
        args.push_back(aggregates);
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    if (chdir(ISO_BENCH_DATA_DIR) != 0) {
        std::fprintf(stderr, "iso_bench: no data folder %s (build the shipped_data target)\n",
                     ISO_BENCH_DATA_DIR);
        return 1;
    }
    if (!checkFrames()) return 1;
    std::vector<char*> args = withDefaults(argc, argv);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    registerBenchmarks();
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    resetEngine();
    benchmark::Shutdown();
    return 0;
}
