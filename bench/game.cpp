// The whole game's costs on its real scenes: one frame (update + draw) of the title standing
// still (nothing changes, so nothing is drawn) and forced to draw, of a puzzle while a piece
// is dragged and of each puzzle's finished reward scene, at content scale 1, 2 and 4; each scene
// change (the request, and the whole cross-fade); and the peak memory of a play-through of every
// puzzle. Headless on the software renderer; with DISPLAY set (bench/window.sh runs it under Xvfb)
// the frames are measured in a real window too. Frame figures are CPU time: the window's 30 fps
// limiter sleeps, which is not cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/masks_ahead.h"
#include "engine/particles/particle_engine.h"
#include "engine/storage/box.h"
#include "game/board/puzzle_module.h"
#include "game/board/puzzle_scene.h"
#include "support/app_boot.h"

namespace {

using pellimore::board::PuzzleScene;

constexpr int kPuzzles = 12;

std::unique_ptr<harness::BootedApp> boot(int scale, bool window, int pieces = 9) {
    harness::BootOptions o;
    o.runtime = harness::headlessOptions(480 * scale, 320 * scale);
    if (window) o.runtime.backend = engine::BackendKind::Window;
    auto app = harness::bootApp(std::move(o));
    // Stored before the title is made, as a player's count from an earlier launch is.
    app->app().settings().store("numberofpieces", static_cast<double>(pieces));
    app->toTitle();
    return app;
}

const PuzzleScene& puzzleScene(harness::BootedApp& app, int n) {
    auto* module = app.app().scenes().loadedModule("puzzle" + std::to_string(n));
    const PuzzleScene* scene = module ? pellimore::board::puzzleSceneOf(*module) : nullptr;
    if (!scene) std::abort();
    return *scene;
}

// The nearest point to the piece's anchor where a touch reaches the piece itself.
engine::Point grabPoint(harness::BootedApp& app, const PuzzleScene& scene, int k) {
    const auto image = scene.pieceImage(k);
    for (int r = 0; r <= 40; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const float x = image->x + float(dx) * 0.5f, y = image->y + float(dy) * 0.5f;
                const auto hits = app.rt().input().touchTargetsAt(x, y);
                if (!hits.empty() && hits.front() == image) return {x, y};
            }
    return {image->x, image->y};
}

// Drags every dealt piece onto its place until the reward scene runs.
void solve(harness::BootedApp& app, const PuzzleScene& scene) {
    for (int guard = 0; guard < 400 && !scene.rewardactive(); ++guard) {
        app.frames(20);  // a piece still gliding home settles first
        for (int k = 1; k <= scene.pieceCount(); ++k) {
            const auto& s = scene.pieceState(k);
            if (!s.picked || s.placed || !s.visible) continue;
            const engine::Point from = grabPoint(app, scene, k);
            const auto target = scene.pieceRow(k).target;
            const float dx = float(target.x) - float(s.pos.x),
                        dy = float(target.y) - float(s.pos.y);
            app.drag({from, {from.x + dx / 2, from.y + dy / 2}, {from.x + dx, from.y + dy}}, 1);
            break;
        }
    }
}

bool windowWanted() {
    return std::getenv("DISPLAY") != nullptr;
}

void titleStill(benchmark::State& state, bool window) {
    auto app = boot(static_cast<int>(state.range(0)), window);
    app->frames(60);  // the banner's fade is over
    for (auto _ : state) app->frames(1);
}

// The same still title, drawn every frame as if something had changed: the cost of a full
// redraw, which a still frame skips.
void titleDrawn(benchmark::State& state, bool window) {
    auto app = boot(static_cast<int>(state.range(0)), window);
    app->frames(60);
    for (auto _ : state) {
        app->rt().requestRedraw();
        app->frames(1);
    }
}

void dragFrame(benchmark::State& state, bool window) {
    auto app = boot(static_cast<int>(state.range(0)), window, 24);
    app->enter("puzzle1");
    const PuzzleScene& scene = puzzleScene(*app, 1);
    int k = 1;
    while (!scene.pieceState(k).visible) ++k;
    const engine::Point g = grabPoint(*app, scene, k);
    app->touchDown(1, g.x, g.y);
    app->frames(6);  // grown to full size
    int i = 0;
    for (auto _ : state) {
        ++i;
        app->touchMove(1, 150.0f + float(i % 100), 160.0f + float(i % 37));
        app->frames(1);
    }
    app->touchUp(1, 150, 160);
    app->frames(1);
}

// Puzzle `puzzle` played to its reward scene; null (the benchmark skipped) if it cannot be solved.
std::unique_ptr<harness::BootedApp> finished(benchmark::State& state, int puzzle, bool window) {
    auto app = boot(static_cast<int>(state.range(0)), window);
    app->enter("puzzle" + std::to_string(puzzle));
    solve(*app, puzzleScene(*app, puzzle));
    if (!puzzleScene(*app, puzzle).rewardactive()) {
        state.SkipWithError("the puzzle could not be solved");
        return nullptr;
    }
    return app;
}

// Booting and solving a puzzle takes up to a minute at scale 4, and the frames measured never
// end the scene: the repetitions of one benchmark go on with the scene the last one left. One
// scene is kept at a time; main lets it go before the runtime's libraries shut down.
std::string keptKey;
std::unique_ptr<harness::BootedApp> keptApp;

harness::BootedApp* kept(benchmark::State& state, bool window, const std::string& key,
                         const std::function<std::unique_ptr<harness::BootedApp>()>& make) {
    const std::string fullKey = key + "/" + std::to_string(state.range(0)) + (window ? "/w" : "");
    if (fullKey != keptKey) {
        keptApp.reset();
        keptApp = make();
        keptKey = keptApp ? fullKey : "";
    }
    return keptApp.get();
}

void rewardFrame(benchmark::State& state, int puzzle, bool window) {
    auto* app = kept(state, window, "reward" + std::to_string(puzzle), [&] {
        auto made = finished(state, puzzle, window);
        if (made) made->frames(300);  // the buttons have faded in and stars are falling
        return made;
    });
    if (!app) return;
    for (auto _ : state) app->frames(1);
    state.counters["stars"] = double(puzzleScene(*app, puzzle).stars().size());
}

// A drive scene at its heaviest: the drive button held until full speed (the forest's strips
// scrolling by, the farm's tractor driving with its smoke trailing), then a frame still held.
void driveHeldFrame(benchmark::State& state, int puzzle, bool window) {
    constexpr float kDriveX = 443, kDriveY = 30;
    auto* app = kept(state, window, "drive" + std::to_string(puzzle), [&] {
        auto made = finished(state, puzzle, window);
        if (!made) return made;
        made->frames(20);  // the drive button has faded in
        made->touchDown(1, kDriveX, kDriveY);
        made->frames(300);
        return made;
    });
    if (!app) return;
    for (auto _ : state) app->frames(1);
    auto& scene = const_cast<PuzzleScene&>(puzzleScene(*app, puzzle));
    state.counters["speed"] = scene.drive().speed();
}

// Puzzle 4's snowy road once the snow falls at its full rate (ten seconds after
// the last snap) with a passing vehicle kept in view: flakes, mist, lane and
// wheels together.
void BM_SnowyRoadFrame(benchmark::State& state) {
    auto app = boot(static_cast<int>(state.range(0)), false);
    app->enter("puzzle4");
    const PuzzleScene& scene = puzzleScene(*app, 4);
    solve(*app, scene);
    if (!scene.rewardactive()) {
        state.SkipWithError("the puzzle could not be solved");
        return;
    }
    app->frames(300);
    const auto lane = {app->find("police"), app->find("redvw"), app->find("tealcar")};
    auto keepInView = [&] {
        for (const auto& rig : lane)
            if (rig->x > -100 && rig->x != -200 && (rig->x < 0 || rig->x > 560)) rig->x = 0;
    };
    keepInView();
    for (auto _ : state) {
        app->frames(1);
        state.PauseTiming();
        keepInView();
        state.ResumeTiming();
    }
    state.counters["particles"] = double(engine::particles::particles(app->rt()).liveCount());
    int inView = 0;
    for (const auto& rig : lane) inView += rig->x >= 0 && rig->x <= 560;
    state.counters["vehicles_in_view"] = inView;
}
BENCHMARK(BM_SnowyRoadFrame)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The request alone: loading the module, building the scene, the stage sweeps.
void BM_ChangeSceneRequest(benchmark::State& state) {
    auto app = boot(2, false);
    const std::string name =
        state.range(0) == 0 ? "credits2" : "puzzle" + std::to_string(state.range(0));
    for (auto _ : state) {
        app->app().scenes().changeScene(name, "crossfade");
        state.PauseTiming();
        app->settle();
        app->enter("title");
        app->frames(20);  // the left module is destroyed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeSceneRequest)->DenseRange(0, kPuzzles)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A puzzle's set-up at a piece count and content scale: the change request (which builds the
// scene) and the first frame of the cross-fade (which composes the masked pieces). `first`:
// a fresh game each time, no puzzle visited yet; otherwise the puzzle was visited before (one
// untimed visit first), as when a child comes back to it. A first visit is asked for as a
// player asks for it, once the title has stood a moment after its cross-fade (two seconds):
// its frames that draw nothing have decoded ahead what every puzzle needs (the masks of the
// stored count, the board's frame) as far as they got, which `ahead_left` tells.
constexpr int kTitleStandsFrames = 60;

void puzzleSetup(benchmark::State& state, bool first) {
    const int pieces = static_cast<int>(state.range(0)), scale = static_cast<int>(state.range(1));
    std::unique_ptr<harness::BootedApp> app = boot(scale, false, pieces);
    if (!first) {
        app->enter("puzzle1");
        app->enter("title");
        app->frames(20);  // the left module is destroyed
    }
    std::vector<double> request, frame, ready, aheadAtTap;
    for (auto _ : state) {
        state.PauseTiming();
        if (first) {
            app->frames(kTitleStandsFrames);
            aheadAtTap.push_back(
                double(engine::masksAheadPending(app->rt()) + app->rt().images().aheadCount()));
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        app->app().scenes().changeScene("puzzle1", "crossfade");
        const auto t1 = std::chrono::steady_clock::now();
        app->frames(1);
        const auto t2 = std::chrono::steady_clock::now();
        request.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        frame.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        ready.push_back(request.back() + frame.back());
        state.PauseTiming();
        app->settle();
        if (first) {
            app.reset();
            app = boot(scale, false, pieces);
        } else {
            app->enter("title");
            app->frames(20);  // the left module is destroyed
        }
        state.ResumeTiming();
    }
    // Wall times of the two parts, the request and the cross-fade's first frame, and their sum:
    // medians over the visits.
    state.counters["request_ms"] = median(request);
    state.counters["frame_ms"] = median(frame);
    state.counters["ready_ms"] = median(ready);
    // What the title had not decoded ahead yet when the first visit was asked for (0: all).
    if (first) state.counters["ahead_left"] = median(aheadAtTap);
}
void BM_PuzzleSetup(benchmark::State& state) {
    puzzleSetup(state, false);
}
void BM_PuzzleSetupFirstVisit(benchmark::State& state) {
    puzzleSetup(state, true);
}
void setupArgs(benchmark::internal::Benchmark* b) {
    for (int scale : {1, 2, 4})
        for (int pieces : {9, 12, 16, 20, 24}) b->Args({pieces, scale});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}
// A fixed count: each iteration is followed by an untimed settle and return to the title, which
// the library does not count, so an adaptive count would run on for a minute a case.
BENCHMARK(BM_PuzzleSetup)->Apply(setupArgs)->Iterations(5);
BENCHMARK(BM_PuzzleSetupFirstVisit)->Apply(setupArgs)->Iterations(5);

// A first visit asked for as a child asks for it: the title stands two seconds, then a thumbnail
// is tapped, and its puzzle is asked for three frames later, in a frame that also draws the
// cross-fade's first frame. `wait_ms`: the longest frame from the press to that frame (the tap's
// frame fills what the set-up would fill first); `ready_ms`: that frame, the request with the
// fade's first frame (against BM_PuzzleSetupFirstVisit's ready_ms, asked for directly);
// medians over the visits.
void BM_PuzzleSetupTapped(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0)), scale = static_cast<int>(state.range(1));
    using Clock = std::chrono::steady_clock;
    auto timed = [](harness::BootedApp& app) {
        const auto t0 = Clock::now();
        app.frames(1);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    std::vector<double> wait, ready, aheadAtTap;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = boot(scale, false, pieces);
        app->frames(kTitleStandsFrames);
        aheadAtTap.push_back(
            double(engine::masksAheadPending(app->rt()) + app->rt().images().aheadCount()));
        state.ResumeTiming();
        const auto& scenes = app->app().scenes();
        double longest = 0;
        app->touchDown(0, 100, 161);  // thumbnail 1
        longest = std::max(longest, timed(*app));
        app->touchUp(0, 100, 161);
        for (int i = 0; i < 10; ++i) {
            const double ms = timed(*app);
            if (scenes.isChangingScene()) {
                ready.push_back(ms);
                break;
            }
            longest = std::max(longest, ms);
        }
        wait.push_back(longest);
        state.PauseTiming();
        app->settle();
        app.reset();
        state.ResumeTiming();
    }
    if (ready.size() != wait.size()) state.SkipWithError("a tap asked for no puzzle");
    state.counters["wait_ms"] = median(wait);
    state.counters["ready_ms"] = median(ready);
    state.counters["ahead_left"] = median(aheadAtTap);
}
BENCHMARK(BM_PuzzleSetupTapped)
    ->Args({24, 2})
    ->Args({9, 4})
    ->Args({24, 4})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Back to the title from a finished puzzle: the title's set-up.
void BM_ChangeToTitle(benchmark::State& state) {
    auto app = boot(2, false);
    for (auto _ : state) {
        state.PauseTiming();
        app->enter("puzzle1");
        app->frames(20);
        state.ResumeTiming();
        app->app().scenes().changeScene("title", "crossfade");
        state.PauseTiming();
        app->settle();
        app->frames(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeToTitle)->Unit(benchmark::kMillisecond);

// A whole change, title to puzzle 1, request and every drawn frame of the cross-fade.
void BM_CrossfadeToPuzzle(benchmark::State& state) {
    auto app = boot(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        app->enter("puzzle1");
        state.PauseTiming();
        app->enter("title");
        app->frames(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrossfadeToPuzzle)->Arg(2)->Unit(benchmark::kMillisecond);

// The game's scene changes, each a whole cross-fade: the request, the fade's first frame, their
// sum (request to a puzzle ready on screen) and the longest frame of the fade, in wall
// milliseconds against the frame budget of 33 ms; medians over the runs. The puzzle has 24 pieces.
// The parents' page is reached as the player reaches it, through the Parents button's hold, and
// a puzzle is left as the player leaves it, by the back key (whose leave delay lets the title's
// pictures be decoded ahead where they rested): the frame whose timer asks for the change also
// draws the fade's first frame, so that one frame is the request with the first frame (no
// request_ms of its own), and the frames before it count towards the longest.
enum class Asked { Directly, ByParentsHold, ByBackKey };
struct Route {
    const char* from;
    const char* to;
    Asked asked = Asked::Directly;
};
constexpr Route kRoutes[] = {{"title", "puzzle1"},
                             {"puzzle1", "title", Asked::ByBackKey},
                             {"title", "credits2", Asked::ByParentsHold},
                             {"credits2", "title"}};

void BM_Crossfade(benchmark::State& state) {
    const Route& route = kRoutes[state.range(0)];
    auto app = boot(static_cast<int>(state.range(1)), false, 24);
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    std::vector<double> request, first, longest;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (app->app().scenes().getCurrScene() != route.from) app->enter(route.from);
        app->frames(20);  // the module left last is destroyed
        double worst = 0;
        frames = 0;
        if (route.asked != Asked::Directly) {
            const auto button = app->find("parentsbutton");
            if (route.asked == Asked::ByParentsHold) app->touchDown(0, button->x, button->y);
            state.ResumeTiming();
            if (route.asked == Asked::ByBackKey) app->back();
            for (int guard = 0; guard < 200 && !app->app().scenes().isChangingScene(); ++guard) {
                const auto f0 = Clock::now();
                app->frames(1);
                const double f = ms(f0, Clock::now());
                worst = std::max(worst, f);
                if (app->app().scenes().isChangingScene()) {
                    first.push_back(f);
                    ++frames;
                }
            }
            if (route.asked == Asked::ByParentsHold) app->touchUp(0, button->x, button->y);
        } else {
            state.ResumeTiming();
            const auto t0 = Clock::now();
            app->app().scenes().changeScene(route.to, "crossfade");
            request.push_back(ms(t0, Clock::now()));
        }
        for (int guard = 0; guard < 200 && app->app().scenes().isChangingScene(); ++guard) {
            const auto f0 = Clock::now();
            app->frames(1);
            const double f = ms(f0, Clock::now());
            if (frames++ == 0) first.push_back(f);
            worst = std::max(worst, f);
        }
        longest.push_back(worst);
    }
    state.SetLabel(std::string(route.from) + "->" + route.to);
    state.counters["first_frame_ms"] = median(first);
    std::vector<double> ready = first;
    if (route.asked == Asked::Directly) {
        state.counters["request_ms"] = median(request);
        for (std::size_t i = 0; i < ready.size(); ++i) ready[i] += request[i];
    }
    state.counters["ready_ms"] = median(ready);
    state.counters["longest_frame_ms"] = median(longest);
    state.counters["frames"] = frames;
}
void crossfadeArgs(benchmark::internal::Benchmark* b) {
    for (int route = 0; route < int(std::size(kRoutes)); ++route)
        for (int scale : {1, 2, 4}) b->Args({route, scale});
    b->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}
BENCHMARK(BM_Crossfade)->Apply(crossfadeArgs);

long vmHwmKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Every puzzle played through to its reward scene and back, then the parents' page: the
// process's peak resident memory at the end (bench/memory.sh runs this one on its own).
void BM_PlayThroughPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto app = boot(static_cast<int>(state.range(0)), false);
        for (int n = 1; n <= kPuzzles; ++n) {
            app->enter("puzzle" + std::to_string(n));
            solve(*app, puzzleScene(*app, n));
            app->frames(150);
            app->enter("title");
        }
        app->enter("credits2");
        app->frames(60);
        app->enter("title");
        app->frames(30);
    }
    state.counters["peak_rss_mb"] = double(vmHwmKb()) / 1024.0;
}
BENCHMARK(BM_PlayThroughPeakMemory)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

void registerFrames(const char* backend, bool window) {
    const std::string b = backend;
    benchmark::RegisterBenchmark((b + "/TitleStill").c_str(),
                                 [window](benchmark::State& s) { titleStill(s, window); })
        ->Arg(1)
        ->Arg(2)
        ->Arg(4)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((b + "/TitleDrawn").c_str(),
                                 [window](benchmark::State& s) { titleDrawn(s, window); })
        ->Arg(1)
        ->Arg(2)
        ->Arg(4)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((b + "/DragFrame24").c_str(),
                                 [window](benchmark::State& s) { dragFrame(s, window); })
        ->Arg(1)
        ->Arg(2)
        ->Arg(4)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    for (int n = 1; n <= kPuzzles; ++n)
        benchmark::RegisterBenchmark(
            (b + "/RewardFrame/puzzle" + std::to_string(n)).c_str(),
            [n, window](benchmark::State& s) { rewardFrame(s, n, window); })
            ->Arg(1)
            ->Arg(2)
            ->Arg(4)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    for (int n : {2, 3})
        benchmark::RegisterBenchmark(
            (b + "/DriveHeldFrame/puzzle" + std::to_string(n)).c_str(),
            [n, window](benchmark::State& s) { driveHeldFrame(s, n, window); })
            ->Arg(2)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerFrames("Headless", false);
    if (windowWanted()) registerFrames("Window", true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    keptApp.reset();
    benchmark::Shutdown();
    return 0;
}
