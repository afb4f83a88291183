/*
 * Drives an engine runtime one step at a time for tests. Touches and keys go into the runtime's
 * input queue ahead of the frames that follow, so each gesture is a series of queued events and
 * frames() calls. Lookups walk the live display tree, and pixels come from the backend. The
 * helpers at the end handle temporary folders, PNG files and colour comparison, and need no
 * runtime.
 */
#include "harness.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/display/display.h"
#include "engine/display/texture.h"
#include "engine/input/input.h"
#include "engine/platform/backend.h"
#include "engine/platform/headless_backend.h"

namespace harness {

using engine::TouchPhase;

engine::RuntimeOptions headlessOptions(int windowWidth, int windowHeight, double contentScale) {
    engine::RuntimeOptions o;
    o.backend = engine::BackendKind::Headless;
    o.windowWidth = windowWidth;
    o.windowHeight = windowHeight;
    o.contentScale = contentScale;
    o.seed = 1;
#ifdef PELLIMORE_ASSETS_DIR
    o.assetPaths.push_back(PELLIMORE_ASSETS_DIR);
#endif
    return o;
}

Harness::Harness(engine::RuntimeOptions options)
    : runtime_(engine::Runtime::create(std::move(options))) {}
Harness::~Harness() = default;

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The hooks are checked anew for each frame, so either may be left empty or changed
        // between frames.
        if (beforeFrame) beforeFrame();
        runtime_->step();
        if (afterFrame) afterFrame();
    }
}

void Harness::tap(float x, float y, engine::TouchId id) {
    touchDown(id, x, y);
    frames(1);
    touchUp(id, x, y);
    frames(1);
}

// A path of n points takes n + 1 frames, since the lift gets a frame of its own at the last point.
// One point makes a tap, and an empty path does nothing, not even a frame.
void Harness::drag(const std::vector<engine::Point>& path, engine::TouchId id) {
    if (path.empty()) return;
    touchDown(id, path.front().x, path.front().y);
    frames(1);
    for (std::size_t i = 1; i < path.size(); ++i) {
        touchMove(id, path[i].x, path[i].y);
        frames(1);
    }
    touchUp(id, path.back().x, path.back().y);
    frames(1);
}

// Runs n + 2 frames in all: one for the touch, n held still, one for the lift.
void Harness::hold(float x, float y, int n, engine::TouchId id) {
    touchDown(id, x, y);
    frames(1);
    frames(n);
    touchUp(id, x, y);
    frames(1);
}

void Harness::key(engine::Key key) {
    engine::KeyEvent e;
    e.key = key;
    e.name = key == engine::Key::Back ? "back" : "other";
    // Down and up are both queued before the single frame below.
    e.phase = engine::KeyPhase::Down;
    runtime_->input().queueKey(e);
    e.phase = engine::KeyPhase::Up;
    runtime_->input().queueKey(e);
    frames(1);
}

void Harness::touchDown(engine::TouchId id, float x, float y) {
    runtime_->input().queueTouch(TouchPhase::Began, id, x, y);
}
void Harness::touchMove(engine::TouchId id, float x, float y) {
    runtime_->input().queueTouch(TouchPhase::Moved, id, x, y);
}
void Harness::touchUp(engine::TouchId id, float x, float y) {
    runtime_->input().queueTouch(TouchPhase::Ended, id, x, y);
}
void Harness::touchCancel(engine::TouchId id, float x, float y) {
    runtime_->input().queueTouch(TouchPhase::Cancelled, id, x, y);
}

namespace {
// Tests an object before its children, so a parent comes out ahead of a child of the same name.
// With firstOnly the walk stops once `out` holds something, so `out` must be empty at the start.
void search(const std::shared_ptr<engine::DisplayObject>& o, const std::string& name,
            std::vector<std::shared_ptr<engine::DisplayObject>>& out, bool firstOnly) {
    if (firstOnly && !out.empty()) return;
    if (o->name == name) out.push_back(o);
    if (auto* g = dynamic_cast<engine::Group*>(o.get()))
        for (const auto& c : g->children()) search(c, name, out, firstOnly);
}
}  // namespace

std::shared_ptr<engine::DisplayObject> Harness::find(const std::string& name) const {
    std::vector<std::shared_ptr<engine::DisplayObject>> out;
    search(runtime_->stagePtr(), name, out, true);
    // The overlay is searched only when the stage has no match.
    if (out.empty()) search(runtime_->overlayPtr(), name, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<std::shared_ptr<engine::DisplayObject>> Harness::findAll(
    const std::string& name) const {
    std::vector<std::shared_ptr<engine::DisplayObject>> out;
    search(runtime_->stagePtr(), name, out, false);
    search(runtime_->overlayPtr(), name, out, false);
    return out;
}

engine::Color Harness::pixel(float contentX, float contentY) const {
    const engine::Point w = runtime_->display().contentToWindow(contentX, contentY);
    // The cast drops the fraction, so 10.7 reads pixel 10.
    return windowPixel(static_cast<int>(w.x), static_cast<int>(w.y));
}

engine::Color Harness::windowPixel(int windowX, int windowY) const {
    return runtime_->backend().readPixel(windowX, windowY);
}

std::uint64_t Harness::frameHash() const {
    auto* headless = dynamic_cast<engine::HeadlessBackend*>(&runtime_->backend());
    if (!headless) throw std::logic_error("frameHash needs the headless backend");
    return headless->frameHash();
}

void Harness::screenshot(const std::filesystem::path& file) const {
    runtime_->backend().screenshot(file);
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, and the counter separates
    // folders within one process. A folder left by an earlier process with the same id is cleared
    // before use.
    path_ = std::filesystem::temp_directory_path() /
            ("pellimore-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload is used because an exception leaving a destructor would end the
    // program; a folder that cannot be removed is left behind.
    std::filesystem::remove_all(path_, ec);
}

void writePng(const std::filesystem::path& file, int width, int height,
              const std::function<engine::Color(int x, int y)>& paint) {
    engine::SurfacePtr s(engine::makeArgbSurface(width, height));
    // Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
    auto ch = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    for (int y = 0; y < height; ++y) {
        // Rows are found by the surface's pitch, which may be larger than width * 4 bytes.
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            const engine::Color c = paint(x, y);
            // Packed as 0xAARRGGBB, so opaque red is 0xFFFF0000.
            row[x] = (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    std::filesystem::create_directories(file.parent_path());
    if (IMG_SavePNG(s.get(), file.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

void writeSolidPng(const std::filesystem::path& file, int width, int height, engine::Color color) {
    writePng(file, width, height, [color](int, int) { return color; });
}

bool near(const engine::Color& a, const engine::Color& b, int tol) {
    auto d = [tol](float x, float y) {
        // The extra 0.01 absorbs float rounding, so channels exactly `tol` steps apart still
        // match.
        return std::abs(x - y) * 255.0f <= static_cast<float>(tol) + 0.01f;
    };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

std::optional<std::filesystem::path> screenshotFolder() {
    const char* dir = std::getenv("PELLIMORE_SCREENSHOTS");
    if (!dir || !*dir) return std::nullopt;
    std::filesystem::create_directories(dir);
    return std::filesystem::path(dir);
}

}  // namespace harness
