/*
 * Plays the game with seeded random and steered touches for a set number of frames and stops at
 * the first broken rule. A frame of the run has three steps: act() queues touches, back keys and
 * alert answers, the app runs one frame, and check() compares what the app shows with what was
 * remembered from earlier frames. Finger scripts wait in a shared gesture list and go out step by
 * step, so several fingers can overlap. The player's draws come from one generator, so a seed and
 * a frame count replay a run. The first failure freezes the report, which summary() turns into
 * text.
 */
#include "monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/frame_listeners.h"
#include "engine/core/timers.h"
#include "engine/core/tweens.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/input/input.h"
#include "engine/storage/box.h"
#include "game/board/puzzle_module.h"
#include "game/board/puzzle_scene.h"
#include "game/pieces/piecesets.h"
#include "game/shell/log.h"
#include "game/shell/settings.h"
#include "support/app_boot.h"

namespace monkey {

namespace {

using engine::TouchId;
using pellimore::board::PuzzleScene;

constexpr float kWidth = 480;
constexpr float kHeight = 320;
constexpr int kFingers = 5;
// Frames after a change completes before a scene counts as settled: the module left behind is
// destroyed 500 ms after its unload, and a scene that leaves at once asks within 100 ms.
constexpr int kSettleFrames = 20;
// Frames between sampling the listener count and judging it. With no touches, a scene entered at
// frame 100 is sampled at 120 and judged at 126; a scene change that starts in between discards
// the sample.
constexpr int kSettleCommitFrames = 6;
constexpr int kRecentActions = 24;
// A change longer than this (1000 ms of cross-fade plus the scene's set-up) has hung.
constexpr int kLongestChangeFrames = 90;

// One generator feeds the whole player, so adding, dropping or reordering a single draw shifts the
// later ones and changes what an existing seed plays.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : gen_(seed) {}
    // Both ends are included: range(0, 2) gives 0, 1 or 2. lo must not be above hi.
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(gen_); }
    // v must not be empty, because that would ask for range(0, -1). The result refers into v, so a
    // caller that goes on to change the vector has to copy the element first.
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(range(0, static_cast<int>(v.size()) - 1))];
    }

  private:
    std::mt19937_64 gen_;
};

enum class Kind { Down, Move, Up, Cancel };

struct TouchStep {
    int at;  // frame offset from the gesture's start
    Kind kind;
    engine::Point p;
};

// One finger's script, from its press to its lift or cancel.
struct Gesture {
    TouchId id = 0;
    int start = 0;
    // Kept in ascending order of their offsets: pushDueSteps stops at the first step that is not
    // due yet, so an earlier one placed behind it would go out late.
    std::vector<TouchStep> steps;
    size_t next = 0;
    bool done() const { return next >= steps.size(); }
};

struct Target {
    std::string name;
    engine::Point centre;
    engine::Bounds bounds;
};

// What the director wants next, so that a run visits every scene.
enum class Goal { Puzzle, Parents, Settings, Wander };

// Per visit of a puzzle scene: where each placed piece was seen first.
struct PuzzleWatch {
    // Weak, so that watching a scene does not keep its pieces alive after it is left. The owner
    // can still be compared once the image itself is gone.
    std::weak_ptr<const engine::DisplayObject> group;
    // Index k - 1 belongs to piece k, here and in lastPos. An empty entry means the piece has not
    // been seen placed during this visit.
    std::vector<std::optional<engine::Point>> placedAt;
    std::vector<std::optional<engine::Point>> lastPos;  // unplaced, undragged pieces
    bool completed = false;
};

std::vector<int> pieceCounts() {
    return {shell::kPieceCounts.begin(), shell::kPieceCounts.end()};
}

// Positions reach this as a mix of float and double. Neighbouring floats near 480 lie about
// 0.00003 apart, so a tolerance of 0.001 absorbs the rounding and still catches a real move.
bool same(double a, double b) {
    return std::fabs(a - b) < 1e-3;
}

// One object plays one run. A relaunch replaces app_, but the goals, the visit counts and the
// settled listener counts carry over, so later launches continue the tour and are compared with
// earlier ones.
class Monkey {
  public:
    explicit Monkey(const MonkeyOptions& options) : options_(options), rng_(options.seed) {
        report_.seed = options.seed;
    }

    MonkeyReport run() {
        // Faults the app reports while it runs become failures of this run. The sink captures
        // this, so it has to be taken down again before the object goes away.
        auto previous = shell::setFaultSink([this](std::string_view tag, std::string_view msg) {
            fail("fault reported [" + std::string(tag) + "] " + std::string(msg));
        });
        writeFirstSettings();
        boot();
        // A failure during the first boot leaves report_.ok false, so the loop does not start and
        // the report carries frame 0.
        for (frame_ = 1; frame_ <= options_.frames && report_.ok; ++frame_) {
            if (app_->app().stopped()) {
                // A stop with exit code 0 is an accepted outcome of play, and the run continues
                // with a new launch. A nonzero code ends the run.
                if (app_->app().exitCode() != 0) {
                    fail("the app stopped with exit code " +
                         std::to_string(app_->app().exitCode()));
                    break;
                }
                boot();
            }
            act();
            // Touches are queued before the frame and the checks come after it, so check() sees
            // the state in which the app has already handled this frame's input.
            app_->frames(1);
            report_.framesRun = frame_;
            check();
        }
        // The app is torn down while the sink is still installed, so a fault reported during
        // shutdown also reaches the report. Only then does the earlier sink come back.
        app_.reset();
        shell::setFaultSink(std::move(previous));
        return report_;
    }

  private:
    // -----------------------------------------------------------------------------------------
    // Launches

    void writeFirstSettings() {
        // A startPieces of 0 means no wish: the count is then drawn from the allowed ones.
        const int pieces = options_.startPieces ? options_.startPieces : rng_.pick(pieceCounts());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before boot() starts the app on the same directory.
        std::ofstream(dir_ / "settings.json") << "{\"numberofpieces\": " << pieces << "}";
    }

    // Launches the app on the run's data directory, which stays the same so that settings saved by
    // one launch are there for the next. State tied to the old app is dropped: its fingers, the
    // settling sample and the watches, whose keys are addresses of its scenes.
    void boot() {
        gestures_.clear();
        // The old app is destroyed before the new one is made, so the two do not have the data
        // directory open at the same time.
        app_.reset();
        harness::BootOptions o;
        o.dataDir = dir_.path();
        // Gives launches of one run different values that still follow from the seed: with seed 7,
        // the first launch gets 7000 and the second 7001.
        o.seedSeconds = options_.seed * 1000 + static_cast<std::uint64_t>(report_.launches);
        o.runtime.seed = options_.seed;
        app_ = harness::bootApp(o);
        ++report_.launches;
        note("launch " + std::to_string(report_.launches));
        changing_ = false;
        sceneSince_ = frame_;
        settleSample_.reset();
        settleAt_.reset();
        watches_.clear();
        const auto& box = app_->app().settings();
        if (!box.keptAside().empty())
            fail("the settings file was damaged at launch " + std::to_string(report_.launches));
    }

    // -----------------------------------------------------------------------------------------
    // The player

    void note(const std::string& what) {
        // Keeps the newest 24 entries for the failure report. One entry is added per call, so
        // dropping at most one is enough to hold the limit.
        recent_.push_back("frame " + std::to_string(frame_) + ": " + what);
        if (verbose_) std::fprintf(stderr, "%s\n", recent_.back().c_str());
        if (recent_.size() > kRecentActions) recent_.pop_front();
    }

    // A finger is taken as long as its gesture is in the list, including the frame or so after its
    // last step. With all five taken the result is empty, and tap, hold and drag then do nothing.
    std::optional<TouchId> freeFinger() {
        std::vector<TouchId> free;
        for (TouchId id = 1; id <= kFingers; ++id)
            if (std::none_of(gestures_.begin(), gestures_.end(),
                             [id](const Gesture& g) { return g.id == id; }))
                free.push_back(id);
        if (free.empty()) return std::nullopt;
        return rng_.pick(free);
    }

    // A finger lands on the screen only: content points outside the window cannot be touched.
    static engine::Point onScreen(engine::Point p) {
        // The window is half-open, so the largest coordinates are 479.5 and 319.5 rather than 480
        // and 320.
        return {std::clamp(p.x, 0.f, kWidth - 0.5f), std::clamp(p.y, 0.f, kHeight - 0.5f)};
    }

    // x is drawn from -10 to 490 and then clamped, so about 4 in 100 draws land exactly on the
    // left or right edge; for y it is about 6 in 100.
    engine::Point randomPoint() {
        // Edges and corners get their share: sloppy fingers land there.
        return onScreen({rng_.real(-10, kWidth + 10), rng_.real(-10, kHeight + 10)});
    }

    void add(Gesture g, const std::string& what) {
        // act() sends due steps before it adds gestures, so a new gesture's press goes out in the
        // next frame, not in this one.
        g.start = frame_;
        note(what + " (finger " + std::to_string(g.id) + ")");
        gestures_.push_back(std::move(g));
    }

    void tap(engine::Point p, const std::string& what) {
        const auto id = freeFinger();
        if (!id) return;
        // For a tap added in frame 10, an offset of 0 or 1 sends the press and the lift together
        // in frame 11, while 2 lifts in frame 12. Very short taps are thus covered as well.
        const int up = rng_.range(0, 2);
        add({*id, 0, {{0, Kind::Down, p}, {up, Kind::Up, p}}}, "tap " + what);
    }

    void hold(engine::Point p, int frames, const std::string& what) {
        const auto id = freeFinger();
        if (!id) return;
        add({*id, 0, {{0, Kind::Down, p}, {frames, Kind::Up, p}}},
            "hold " + std::to_string(frames) + " on " + what);
    }

    // Moves the finger in a straight line, one step per frame. From x = 100 to x = 300 in 4 frames
    // the moves go to 150, 200, 250 and 300. The end step comes at the last move's offset or one
    // frame after it, and frames must be at least 1 for a move to be sent.
    void drag(engine::Point a, engine::Point b, int frames, bool cancel, const std::string& what) {
        const auto id = freeFinger();
        if (!id) return;
        Gesture g{*id, 0, {{0, Kind::Down, a}}};
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            g.steps.push_back({i, Kind::Move, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}});
        }
        g.steps.push_back({frames + rng_.range(0, 1), cancel ? Kind::Cancel : Kind::Up, b});
        add(std::move(g), std::string(cancel ? "cancelled " : "") + "drag " +
                              std::to_string(frames) + " frames " + what);
    }

    // Named, shown objects on screen: what a child's finger would be drawn to.
    std::vector<Target> targets() const {
        std::vector<Target> out;
        // Walks depth first, adding children before the group that holds them. The lambda calls
        // itself, which is why it is stored in a std::function.
        std::function<void(const engine::DisplayObject&, float)> walk =
            [&](const engine::DisplayObject& o, float alpha) {
                if (!o.isVisible) return;
                // Alpha multiplies down the tree, so a child with alpha 1 inside a group with
                // alpha 0 counts as not shown, just as a hidden group hides its children.
                const float a = alpha * o.alpha;
                if (a <= 0) return;
                if (const auto* g = dynamic_cast<const engine::Group*>(&o)) {
                    for (const auto& c : g->children()) walk(*c, a);
                }
                if (o.name.empty()) return;
                const engine::Bounds b = o.contentBounds();
                // An object that overlaps the window partly stays in the list, so its centre may
                // lie outside. Such a point is clamped to the edge when the touch is sent.
                if (b.xMax < 0 || b.yMax < 0 || b.xMin > kWidth || b.yMin > kHeight) return;
                out.push_back({o.name, {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}, b});
            };
        walk(app_->stage(), 1);
        return out;
    }

    std::optional<Target> findTarget(const std::string& name) const {
        // With several objects of the same name, the first one in walk order wins.
        for (const Target& t : targets())
            if (t.name == name) return t;
        return std::nullopt;
    }

    engine::Point inside(const Target& t) {
        // Spreads touches over the middle 60 percent of the object: for a width of 100 they fall
        // within 30 of the centre. The minimum of 1 keeps the range valid for an object without
        // size.
        const float w = std::max(1.f, t.bounds.width()) * 0.3f;
        const float h = std::max(1.f, t.bounds.height()) * 0.3f;
        return onScreen({t.centre.x + rng_.real(-w, w), t.centre.y + rng_.real(-h, h)});
    }

    // Random play: anything a child could do, anywhere, with up to five fingers at once.
    void chaos() {
        const int fingers = rng_.chance(0.7) ? 1 : rng_.range(2, kFingers);
        // One snapshot serves the whole burst, which is enough because the app does not run a
        // frame between the fingers.
        const auto all = targets();
        for (int f = 0; f < fingers; ++f) {
            engine::Point p = randomPoint();
            std::string what = "anywhere";
            if (!all.empty() && rng_.chance(0.7)) {
                const Target& t = rng_.pick(all);
                p = inside(t);
                what = t.name;
            }
            // Of six equal outcomes, two are taps, and a hold, a fast drag, a slow drag and a
            // cancelled drag have one each.
            switch (rng_.range(0, 5)) {
                case 0:
                case 1:
                    tap(p, what);
                    break;
                case 2:
                    hold(p, rng_.chance(0.5) ? rng_.range(95, 110) : rng_.range(5, 60), what);
                    break;
                case 3:
                    drag(p, randomPoint(), rng_.range(1, 4), false, "fast from " + what);
                    break;
                case 4:
                    drag(p, randomPoint(), rng_.range(5, 30), false, "from " + what);
                    break;
                default:
                    drag(p, randomPoint(), rng_.range(1, 20), true, "from " + what);
                    break;
            }
        }
    }

    void backKey() {
        note("back key");
        ++report_.backKeys;
        app_->back();
    }

    bool fingersBusy() const { return !gestures_.empty(); }

    void act() {
        // Goes first so that finished gestures have freed their fingers before new play is chosen,
        // and so that fingersBusy() below reflects this frame.
        pushDueSteps();
        shell::App& app = app_->app();
        if (const auto& alert = app_->alert()) {
            if (!alertSince_) alertSince_ = frame_;
            // The limit is drawn anew in every frame the alert is up. An alert first seen in frame
            // 100 can be answered from frame 104 on and is answered by frame 131 at the latest.
            if (frame_ - *alertSince_ > rng_.range(3, 30)) {
                // The upper end is included, so an alert with two buttons gives 0, 1 or 2.
                const int button = rng_.range(0, static_cast<int>(alert->buttons.size()));
                note("alert \"" + alert->title + "\": button " + std::to_string(button));
                ++report_.alertsAnswered;
                alertSince_.reset();
                app_->pressAlert(button);
            }
        } else {
            alertSince_.reset();
        }
        // Touches during scene changes are part of the game too: the blocker must hold them.
        const bool changing = app.scenes().isChangingScene();
        if (rng_.chance(changing ? 0.15 : 0.03)) chaos();
        if (rng_.chance(0.0007)) backKey();
        // Steering needs a quiet app: no change, no alert and no gesture in the list. Random play
        // queued just above already counts as a gesture, so the two do not mix in one frame.
        if (changing || fingersBusy() || app_->alert()) return;
        direct();
    }

    // Steered play: works toward the goal of the scene on screen.
    void direct() {
        // Scenes with other names get no steering and are played by chaos() and the back key
        // alone.
        const std::string& scene = app_->app().scenes().getCurrScene();
        if (scene == "title") return onTitle();
        if (scene == "credits2") return onCredits();
        if (scene.rfind("puzzle", 0) == 0) return onPuzzle();
    }

    void nextGoal() {
        // Every puzzle in turn, with the parents' page and the settings panel between them.
        static const std::vector<Goal> cycle{Goal::Puzzle,  Goal::Settings, Goal::Puzzle,
                                             Goal::Parents, Goal::Puzzle,   Goal::Wander,
                                             Goal::Puzzle,  Goal::Settings, Goal::Puzzle};
        // The nine entries hold five puzzle goals, so twelve of them, one for each puzzle, take 21
        // goals: two full cycles give ten, and the third reaches the twelfth at its third entry.
        goal_ = cycle[goalStep_++ % cycle.size()];
        // Counts 1 to 12 and wraps: 0 becomes 1 at the start, and 12 becomes 1 again.
        if (goal_ == Goal::Puzzle) wantedPuzzle_ = wantedPuzzle_ % 12 + 1;
        goalSince_ = frame_;
    }

    void onTitle() {
        // The puzzle and wander cases below do not move on by themselves, so this limit is what
        // ends them. A puzzle left before the 900 frames are over is opened again.
        if (!goalSince_ || frame_ - *goalSince_ > 900) nextGoal();
        if (!rng_.chance(0.3)) return;
        // Three names are tried because targets() lists what overlaps the window, and a scrolled
        // carousel can have both end thumbnails outside it.
        const bool realTitle = findTarget("thumbnail1").has_value() ||
                               findTarget("thumbnail12").has_value() ||
                               findTarget("parentsbutton").has_value();
        if (!realTitle) {
            // A stand-in title has no controls: go where a tap would have gone.
            if (frame_ - sceneSince_ > 30) {
                const std::string name = "puzzle" + std::to_string(wantedPuzzle_);
                note("change to " + name + " (the title has no controls)");
                app_->app().scenes().changeScene(name, "crossfade");
                nextGoal();
            }
            return;
        }
        switch (goal_) {
            case Goal::Puzzle: {
                const std::string thumb = "thumbnail" + std::to_string(wantedPuzzle_);
                const auto t = findTarget(thumb);
                // The thumbnail is tapped when its centre is well inside the window. A centre at
                // 450 leads to a drag from 400 to 180, one at 20 to a drag from 80 to 300, and a
                // thumbnail that is not listed is handled like one on the right.
                if (t && t->centre.x > 40 && t->centre.x < 440) {
                    tap(t->centre, thumb);
                } else {
                    // Bring it into view: the carousel scrolls under the finger.
                    const bool toLeft = !t || t->centre.x >= 440;
                    const float y = rng_.real(120, 200);
                    drag({toLeft ? 400.f : 80.f, y}, {toLeft ? 180.f : 300.f, y}, rng_.range(4, 12),
                         false, "carousel towards " + thumb);
                }
                break;
            }
            case Goal::Parents:
                if (const auto t = findTarget("parentsbutton"))
                    hold(t->centre, rng_.range(102, 115), "parentsbutton");
                else
                    nextGoal();
                break;
            case Goal::Settings: {
                // A visible save arrow is taken as the sign that the panel is open. With a chance
                // of 1 in 5 per turn it is tapped and the goal is done; until then random play
                // works on the panel.
                if (const auto save = findTarget("savearrow"); save && rng_.chance(0.2)) {
                    tap(save->centre, "savearrow");
                    nextGoal();
                } else if (save) {
                    chaos();  // the samples, anywhere on the panel
                } else if (const auto t = findTarget("settingsbutton")) {
                    tap(t->centre, "settingsbutton");
                } else {
                    nextGoal();
                }
                break;
            }
            case Goal::Wander:
                chaos();
                break;
        }
    }

    void onCredits() {
        if (!rng_.chance(0.2)) return;
        // The limit is redrawn on each turn, so leaving becomes possible after 60 frames and more
        // likely up to 240. Without a back button on screen the turn falls through to random play.
        if (frame_ - sceneSince_ > rng_.range(60, 240)) {
            if (rng_.chance(0.3)) return backKey();
            if (const auto t = findTarget("back")) return tap(t->centre, "back");
        }
        chaos();
    }

    // Gives null when the module is not loaded or is no puzzle. The pointer is borrowed from the
    // module, so callers look it up again each frame instead of keeping it.
    const PuzzleScene* puzzle(const std::string& name) const {
        auto* module = app_->app().scenes().loadedModule(name);
        return module ? pellimore::board::puzzleSceneOf(*module) : nullptr;
    }

    void onPuzzle() {
        const PuzzleScene* p = puzzle(app_->app().scenes().getCurrScene());
        if (!p || p->leaving() || !rng_.chance(0.4)) return;
        if (p->rewardactive()) {
            // Play with the reward scene for a while, then leave.
            if (frame_ - completedAt_ > rng_.range(90, 400)) {
                if (rng_.chance(0.3)) return backKey();
                if (const auto t = findTarget("backbutton")) return tap(t->centre, "backbutton");
            }
            const auto all = targets();
            std::vector<Target> fun;
            for (const Target& t : all)
                if (t.name == "star" || t.name == "sirenbutton" || t.name == "hornbutton")
                    fun.push_back(t);
            if (!fun.empty() && rng_.chance(0.7)) {
                const Target& t = rng_.pick(fun);
                return tap(inside(t), t.name);
            }
            return chaos();
        }
        // Now and then give up half-way: leaving mid-game must be clean too.
        if (rng_.chance(0.003)) {
            if (const auto t = findTarget("backbutton")) return tap(t->centre, "backbutton");
        }
        if (rng_.chance(0.05)) {
            if (const auto t = findTarget("randomizebutton")) return tap(t->centre, "shuffle");
        }
        std::vector<int> loose;
        // Pieces count from 1. Placed, hidden and already dragged pieces are left out, so a drag
        // starts on something the board shows as loose.
        for (int k = 1; k <= p->pieceCount(); ++k) {
            const auto& s = p->pieceState(k);
            if (!s.placed && s.visible && !p->dragged(k)) loose.push_back(k);
        }
        if (loose.empty()) return;
        const int fingers = rng_.chance(0.85) ? 1 : rng_.range(2, 3);
        for (int f = 0; f < fingers && !loose.empty(); ++f) {
            // Copied by value, because the erase below would leave a reference into the vector
            // pointing at another piece. Removing k keeps two fingers of one burst off the same
            // piece.
            const int k = rng_.pick(loose);
            loose.erase(std::find(loose.begin(), loose.end(), k));
            const auto target = p->pieceRow(k).target;
            // Mostly near its place (within the snap margin or just outside it), now and then
            // anywhere; grabbed near its anchor, where its mask shows.
            const float miss = rng_.chance(0.75) ? 25.f : 70.f;
            engine::Point to{static_cast<float>(target.x) + rng_.real(-miss, miss),
                             static_cast<float>(target.y) + rng_.real(-miss, miss)};
            if (rng_.chance(0.1)) to = randomPoint();
            const engine::Point from = grabPoint(*p, k);
            drag(from, to, rng_.chance(0.3) ? rng_.range(1, 3) : rng_.range(4, 25),
                 rng_.chance(0.05), "piece" + std::to_string(k));
        }
    }

    // Where a finger takes piece k: near its anchor, where its mask shows (the anchor itself
    // may lie in a notch of the shape).
    engine::Point grabPoint(const PuzzleScene& p, int k) {
        const auto image = p.pieceImage(k);
        const engine::Input& input = app_->rt().input();
        // Searches outward in square rings, so the first hit is close to the anchor. The offsets
        // are halved: ring 2 tries eight points 1 unit away in x, y or both, and ring 24 reaches
        // 12 units.
        for (int r = 0; r <= 24; r += 2)
            for (int dy = -r; dy <= r; dy += 2)
                for (int dx = -r; dx <= r; dx += 2) {
                    if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                    const float x = image->x + float(dx) * 0.5f, y = image->y + float(dy) * 0.5f;
                    const auto hits = input.touchTargetsAt(x, y);
                    // The piece has to be the first hit at that point, because a neighbour lying
                    // over it would take the touch instead.
                    if (!hits.empty() && hits.front() == image) return {x, y};
                }
        // Reached when no tried point hits the piece first, for example when others cover it. The
        // drag is then still made, near the anchor.
        return {image->x + rng_.real(-3, 3), image->y + rng_.real(-3, 3)};
    }

    // Queues every gesture step due this frame; finished gestures free their finger.
    void pushDueSteps() {
        touchedThisFrame_ = false;
        for (Gesture& g : gestures_) {
            // A loop and not a single test, because several steps can fall due in one frame; they
            // go out in script order, so a press comes before its lift.
            while (!g.done() && g.start + g.steps[g.next].at <= frame_) {
                touchedThisFrame_ = true;
                TouchStep s = g.steps[g.next++];
                s.p = onScreen(s.p);
                switch (s.kind) {
                    case Kind::Down:
                        app_->touchDown(g.id, s.p.x, s.p.y);
                        break;
                    case Kind::Move:
                        app_->touchMove(g.id, s.p.x, s.p.y);
                        break;
                    case Kind::Up:
                        app_->touchUp(g.id, s.p.x, s.p.y);
                        break;
                    case Kind::Cancel:
                        app_->touchCancel(g.id, s.p.x, s.p.y);
                        break;
                }
            }
        }
        // A finger whose last step went out this frame is still down until the frame runs.
        std::erase_if(gestures_, [this](const Gesture& g) {
            // A gesture whose last step is due in frame 12 stays in the list through frame 12 and
            // is removed in frame 13, which keeps its finger number from being reused too early.
            return g.done() && g.start + g.steps.back().at < frame_;
        });
    }

    // Fingers that are down once this frame's queued events are dispatched.
    std::set<TouchId> fingersDown() const {
        // Differs from fingersBusy(): a gesture whose last step has gone out is still in the list
        // but no longer counts here. A gesture counts from the frame it is added.
        std::set<TouchId> down;
        for (const Gesture& g : gestures_)
            if (!g.done()) down.insert(g.id);
        return down;
    }

    // -----------------------------------------------------------------------------------------
    // Invariants

    void fail(const std::string& what) {
        // Keeps the first failure, since later ones may just follow from it. Nothing is thrown: a
        // caller that must not go on has to return by itself, and the run ends at the loop
        // condition.
        if (!report_.ok) return;
        report_.ok = false;
        report_.frame = frame_;
        report_.failure = what;
        report_.recent.assign(recent_.begin(), recent_.end());
    }

    void check() {
        shell::App& app = app_->app();
        if (verbose_ && app_->rt().frameListeners().size() != lastListeners_) {
            lastListeners_ = app_->rt().frameListeners().size();
            note(std::to_string(lastListeners_) + " frame listeners");
        }
        // Comes before the other checks so that the report names the scene's own error message and
        // not a consequence of it.
        if (const auto& alert = app_->alert(); alert && alert->title == scenes::kErrorTitle)
            return fail("scene failure: " + alert->message);
        checkSettings(app.settings());
        // Has to run before checkSettled(), which relies on changing_ and sceneSince_, and before
        // the loop below, which reads changingTo_.
        checkSceneManager();
        checkSettled();
        const auto& sm = app.scenes();
        std::set<const PuzzleScene*> live;
        // During a change two puzzles can be loaded, so both the scene on screen and the arriving
        // one are checked. Between changes changingTo_ is empty and is skipped.
        for (const std::string& name : {sm.getCurrScene(), changingTo_}) {
            if (name.rfind("puzzle", 0) != 0) continue;
            if (const PuzzleScene* p = puzzle(name)) {
                live.insert(p);
                checkPuzzle(*p);
            }
        }
        // Drops the watches of scenes no longer loaded, as their keys are plain addresses that a
        // later scene could get again.
        std::erase_if(watches_, [&](const auto& w) { return !live.count(w.first); });
    }

    void checkSettings(const engine::storage::Box& box) {
        auto number = [&](const char* key, double lo, double hi, bool whole) {
            const auto v = box.retrieve(key);
            if (!v || !v->isNumber())
                return fail(std::string("setting \"") + key + "\" is missing or not a number");
            const double x = v->number();
            // Both bounds are allowed values. The finite test is needed because comparisons with
            // NaN are false, so a NaN would pass the range tests.
            if (!std::isfinite(x) || x < lo || x > hi || (whole && x != std::floor(x))) {
                std::ostringstream s;
                s << "setting \"" << key << "\" out of range: " << x;
                fail(s.str());
            }
        };
        auto boolean = [&](const char* key) {
            const auto v = box.retrieve(key);
            if (!v || !v->isBoolean())
                fail(std::string("setting \"") + key + "\" is missing or not a boolean");
        };
        const auto pieces = box.retrieve("numberofpieces");
        if (!pieces || !pieces->isNumber() || !shell::isPieceCount(pieces->number()))
            fail("setting \"numberofpieces\" is not one of 9, 12, 16, 20, 24");
        boolean("backhelp");
        boolean("outline");
        boolean("adsactive3");
        number("margin", 1, 200, false);
        // Thumbnail 1 stays strictly between -1815 and 100 while the carousel moves.
        number("puzzleplace", -1815, 100, false);
        number("starcount", 0, 1e9, true);
        number("pickedad", 0, shell::kPickedAdLimit, true);
    }

    void checkSceneManager() {
        const auto& sm = app_->app().scenes();
        const bool changing = sm.isChangingScene();
        const size_t inCurrent = sm.currentView()->numChildren();
        const size_t inNext = sm.nextView()->numChildren();
        if (inCurrent > 1 || inNext > 1)
            return fail("more than one scene group in a view: " + std::to_string(inCurrent) +
                        " current, " + std::to_string(inNext) + " next");
        if (changing != sm.blocker()->isVisible)
            return fail(changing ? "a change runs without the blocker"
                                 : "the blocker stays up with no change running");
        if (!changing && inNext != 0) return fail("a next scene is left over after a change");
        // changing_ holds the answer of the previous frame. Comparing it with the current one
        // tells the start of a change, its course and its end apart.
        if (changing && !changing_) {
            changing_ = true;
            changeStart_ = frame_;
            nextView_ = sm.nextView();
            // The view may still be empty when the change is first seen. The name is then left
            // empty, and the destination test at the end is skipped.
            changingTo_ = sm.nextView()->numChildren() ? nextSceneName() : std::string();
            note("change to " + changingTo_ + " starts");
        } else if (changing) {
            // One change at a time: the arriving scene is the one the change started with.
            if (sm.nextView() != nextView_.lock())
                return fail("a second scene change started while one was running");
            // A change first seen in frame 200 may still run in frame 290 and fails in frame 291.
            if (frame_ - changeStart_ > kLongestChangeFrames)
                return fail("a scene change has run for " + std::to_string(frame_ - changeStart_) +
                            " frames");
        } else if (changing_) {
            changing_ = false;
            ++report_.sceneChanges;
            ++report_.visits[sm.getCurrScene()];
            // (A stand-in scene's group may carry another name than its scene.)
            const bool named = changingTo_ == "title" || changingTo_ == "credits2" ||
                               changingTo_.rfind("puzzle", 0) == 0;
            if (named && sm.getCurrScene() != changingTo_)
                return fail("the change to \"" + changingTo_ + "\" ended on \"" +
                            sm.getCurrScene() + "\"");
            changingTo_.clear();
            sceneSince_ = frame_;
            settleSample_.reset();
            settleAt_.reset();
        }
    }

    // Needs a next view with at least one child, which the caller tests first.
    std::string nextSceneName() const {
        // The arriving scene's group carries its scene's name as its debug name.
        const auto& group = app_->app().scenes().nextView()->child(0);
        return group->name;
    }

    // A settled scene has the same frame listeners on every visit: a listener of a scene that
    // left would show up here as one too many.
    void checkSettled() {
        const std::string& scene = app_->app().scenes().getCurrScene();
        if (changing_ || scene == scenes::kMainName) return;
        const int since = frame_ - sceneSince_;
        // A finger on a control may hold a listener of its own (a hold gate counts frames):
        // sample only when no finger has been down for a few frames.
        idleFrames_ = fingersDown().empty() && !app_->alert() ? idleFrames_ + 1 : 0;
        // Taken once per visit, as both values stay set until the next change or launch. A busy
        // scene is sampled later than frame 20, once three frames in a row were idle.
        if (since >= kSettleFrames && !settleSample_ && !settleAt_ && idleFrames_ >= 3) {
            settleSample_ = app_->rt().frameListeners().size();
            settleAt_ = frame_;
        }
        // Matches in exactly one frame, so the rest runs once per visit, including the limits on
        // timers and tweens. During a change the early return above skips that frame, and the end
        // of the change clears the sample.
        if (!settleSample_ || !settleAt_ || frame_ - *settleAt_ != kSettleCommitFrames) return;
        // The scene stayed put since the sample: it was not leaving when it was taken.
        note("settled on " + scene + " with " + std::to_string(*settleSample_) +
             " frame listeners");
        // The first settled visit stores its count and later visits must match it exactly. With 12
        // stored, a visit that settles with 13 fails.
        auto [it, first] = settledListeners_.emplace(scene, *settleSample_);
        if (!first && it->second != *settleSample_)
            fail("scene \"" + scene + "\" runs " + std::to_string(*settleSample_) +
                 " frame listeners once settled, " + std::to_string(it->second) +
                 " on an earlier visit");
        if (app_->rt().timers().pendingCount() > 500 || app_->rt().tweens().activeCount() > 2000)
            fail("timers or tweens pile up: " + std::to_string(app_->rt().timers().pendingCount()) +
                 " timers, " + std::to_string(app_->rt().tweens().activeCount()) + " tweens");
    }

    void checkPuzzle(const PuzzleScene& p) {
        PuzzleWatch& w = watches_[&p];
        // A visit is known by its first piece: a fresh visit makes fresh pieces.
        const std::weak_ptr<const engine::DisplayObject> groupPtr = p.pieceImage(1);
        // Two weak pointers share an owner when neither is ordered before the other, and this also
        // works for expired ones. A scene at a reused address, or one that rebuilt its pieces,
        // therefore starts with a clean watch instead of inheriting old positions.
        if (w.group.owner_before(groupPtr) || groupPtr.owner_before(w.group) || w.group.expired()) {
            const auto n = static_cast<size_t>(p.pieceCount());
            w = {groupPtr, std::vector<std::optional<engine::Point>>(n),
                 std::vector<std::optional<engine::Point>>(n)};
        }
        const std::string where = "puzzle" + std::to_string(p.record().puzzlenumber) + ": ";
        const int n = p.pieceCount();
        int placed = 0;
        int dragged = 0;
        std::map<std::pair<long, long>, int> slotOwner;
        const auto down = fingersDown();
        for (int k = 1; k <= n; ++k) {
            const auto& s = p.pieceState(k);
            const auto image = p.pieceImage(k);
            const std::string piece = where + "piece " + std::to_string(k) + " ";
            auto& seen = w.placedAt[static_cast<size_t>(k - 1)];
            if (s.placed) {
                ++placed;
                const auto target = p.pieceRow(k).target;
                if (!same(s.pos.x, target.x) || !same(s.pos.y, target.y))
                    return fail(piece + "is placed off its target");
                if (!same(image->x, s.pos.x) || !same(image->y, s.pos.y))
                    return fail(piece + "is placed but its image moved");
                if (!seen) {
                    // The first sighting counts the piece and fixes its position for the rest of
                    // the visit, so a piece is counted once per visit.
                    seen = engine::Point{image->x, image->y};
                    ++report_.piecesPlaced;
                } else if (!same(seen->x, image->x) || !same(seen->y, image->y)) {
                    return fail(piece + "moved after it was placed");
                }
                if (p.dragged(k)) return fail(piece + "is placed and still dragged");
                continue;
            }
            if (seen) return fail(piece + "was placed and came loose");
            // In a scene that is leaving, loose pieces are no longer checked; placed ones still
            // are, and so is the count at the end.
            if (p.leaving()) continue;
            if (!same(image->x, s.pos.x) || !same(image->y, s.pos.y) ||
                image->isVisible != s.visible)
                return fail(piece + "shows somewhere else than it is");
            // A loose piece is scaled between its tray size and its full size. With a display
            // scale of 2 and a tray scale of 0.5, values from 1 to 2 pass.
            const double tray = p.resolution().displayscale * pieceTrayScale(n);
            if (s.scale < tray - 1e-6 || s.scale > p.resolution().displayscale + 1e-6)
                return fail(piece + "has scale " + std::to_string(s.scale));
            if (p.dragged(k)) {
                // One finger works the board: one piece dragged at most, held, with a finger
                // still down, and no drag that restarts itself.
                if (++dragged > 1) return fail(piece + "is dragged beside another piece");
                if (!s.held) return fail(piece + "is dragged but not held");
                if (p.dragfree()) return fail(piece + "is dragged while no drag is under way");
                if (down.empty()) return fail(piece + "is dragged with every finger lifted");
                // Forgets the position from before the drag. Otherwise a piece dropped by a cancel
                // would be compared with where it was picked up and seem to have moved by itself.
                w.lastPos[static_cast<size_t>(k - 1)].reset();
                continue;
            }
            // Held without a drag: left by a cancelled touch where the finger left it. It never
            // glides; only a touch (a new drag, a shuffle) moves it.
            auto& last = w.lastPos[static_cast<size_t>(k - 1)];
            // Needs a position from an earlier frame and a frame without touch steps, since a
            // shuffle or a new drag may rightly move the piece.
            if (s.held && last && !touchedThisFrame_ &&
                (!same(last->x, s.pos.x) || !same(last->y, s.pos.y)))
                return fail(piece + "was left by a cancelled touch and moved by itself");
            last = engine::Point{static_cast<float>(s.pos.x), static_cast<float>(s.pos.y)};
            if (!s.picked) {
                if (s.visible || s.pos.x != 0 || s.pos.y != 0 || s.home.x != 0 || s.home.y != 0)
                    return fail(piece + "waits but is not hidden at (0, 0)");
                continue;
            }
            // In its tray slot or gliding there.
            const auto slot = std::find_if(
                pellimore::board::kTraySlots.begin(), pellimore::board::kTraySlots.end(),
                [&](const auto& t) { return same(t.x, s.home.x) && same(t.y, s.home.y); });
            if (slot == pellimore::board::kTraySlots.end())
                return fail(piece + "has a home that is no tray slot");
            // The home already matches a slot within 0.001, so rounding turns tiny differences
            // into one key. Dragged pieces were skipped above and do not take part in this test.
            const auto key = std::make_pair(std::lround(s.home.x), std::lround(s.home.y));
            if (auto [it, fresh] = slotOwner.emplace(key, k); !fresh)
                return fail(piece + "shares its tray slot with piece " +
                            std::to_string(it->second));
            if (!s.visible) return fail(piece + "is in the tray but hidden");
        }
        // The count made from the single piece states must agree with the counter the scene keeps.
        if (placed != p.placedcount())
            return fail(where + "counts " + std::to_string(p.placedcount()) + " placed, " +
                        std::to_string(placed) + " are");
        // The reward stays active over many frames, so the flag makes sure a visit adds one
        // completed puzzle and sets the start of the reward wait once.
        if (p.rewardactive() && !w.completed) {
            w.completed = true;
            ++report_.puzzlesCompleted;
            completedAt_ = frame_;
            note(where + "complete");
        }
        if (p.rewardactive() && placed != n) return fail(where + "rewards an unfinished board");
    }

    // n must be a piece count that has a layout, as the result is dereferenced directly.
    // checkPuzzle passes the count of the board itself.
    static double pieceTrayScale(int n) { return pellimore::pieceLayout(n)->trayscale; }

    MonkeyOptions options_;
    Rng rng_;
    MonkeyReport report_;
    // Declared before app_, so it is destroyed after it: the directory object outlives the app
    // that works in it.
    harness::TempDir dir_;
    std::unique_ptr<harness::BootedApp> app_;
    int frame_ = 0;
    std::vector<Gesture> gestures_;
    bool touchedThisFrame_ = false;  // a touch step went out in this frame
    std::deque<std::string> recent_;
    std::optional<int> alertSince_;
    // PELLIMORE_MONKEY_VERBOSE=1 prints every action as it happens (for replays).
    const bool verbose_ = std::getenv("PELLIMORE_MONKEY_VERBOSE") != nullptr;
    std::size_t lastListeners_ = 0;

    Goal goal_ = Goal::Puzzle;
    size_t goalStep_ = 0;
    int wantedPuzzle_ = 0;
    // Empty until the first title screen, which makes onTitle() choose the first goal there.
    std::optional<int> goalSince_;
    int completedAt_ = 0;

    bool changing_ = false;
    int changeStart_ = 0;
    // Weak, so it identifies the view without extending its life. If that view is gone, lock()
    // gives null and the comparison reports a second change.
    std::weak_ptr<engine::Group> nextView_;
    std::string changingTo_;
    int sceneSince_ = 0;
    std::optional<std::size_t> settleSample_;
    std::optional<int> settleAt_;
    int idleFrames_ = 0;
    // Not cleared by boot(), so a scene's count is also compared between launches.
    std::map<std::string, std::size_t> settledListeners_;
    std::map<const PuzzleScene*, PuzzleWatch> watches_;
};

}  // namespace

std::string MonkeyReport::summary() const {
    std::ostringstream s;
    s << "seed " << seed << ": " << framesRun << " frames, " << launches << " launches, "
      << sceneChanges << " scene changes, " << piecesPlaced << " pieces placed, "
      << puzzlesCompleted << " puzzles completed, " << backKeys << " back keys, " << alertsAnswered
      << " alerts answered; visits:";
    for (const auto& [name, count] : visits) s << ' ' << name << '=' << count;
    if (!ok) {
        // The failing frame becomes the frame count of the replay, so the repeated run ends where
        // this one failed. Without a failure the text is a single line.
        s << "\nFAILED at frame " << frame << ": " << failure << "\nreplay: scripts/monkey --seed "
          << seed << " --frames " << frame << "\nlast actions:";
        for (const std::string& a : recent) s << "\n  " << a;
    }
    return s.str();
}

// The player exists for this one expression. The report is returned by value, so it stays valid
// after the app and its directory object are gone.
MonkeyReport runMonkey(const MonkeyOptions& options) {
    return Monkey(options).run();
}

}  // namespace monkey
