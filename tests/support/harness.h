// Test harness over the headless runtime: boot, step frames, inject touches
// and keys, find objects by debug name, read pixels and take screenshots.
// Touch helpers take content points.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/display/display.h"
#include "engine/display/display_object.h"
#include "engine/display/geometry.h"
#include "engine/display/group.h"
#include "engine/input/input.h"
#include "engine/input/touch.h"

namespace harness {

// Headless options with the test asset folder(s) and a fixed seed.
engine::RuntimeOptions headlessOptions(int windowWidth = 480, int windowHeight = 320,
                                       double contentScale = 0);

class Harness {
  public:
    explicit Harness(engine::RuntimeOptions options = headlessOptions());
    ~Harness();

    engine::Runtime& rt() { return *runtime_; }
    engine::Group& stage() { return runtime_->stage(); }

    void frames(int n = 1);
    // Called around every frame that frames() (and every helper built on it) runs; a benchmark
    // times the frames of a whole interaction with them. Empty by default.
    std::function<void()> beforeFrame, afterFrame;
    // Began in one frame, ended in the next.
    void tap(float x, float y, engine::TouchId id = 0);
    // Began at the first point, one moved per later point (a frame each), ended at the last.
    void drag(const std::vector<engine::Point>& path, engine::TouchId id = 0);
    // Began, then `n` frames held still, then ended.
    void hold(float x, float y, int n, engine::TouchId id = 0);
    void key(engine::Key key = engine::Key::Back);
    void back() { key(engine::Key::Back); }

    // Queue only (several fingers may act in one frame); call frames() after.
    void touchDown(engine::TouchId id, float x, float y);
    void touchMove(engine::TouchId id, float x, float y);
    void touchUp(engine::TouchId id, float x, float y);
    void touchCancel(engine::TouchId id, float x, float y);

    // Depth-first search of the stage (and overlay) by debug name.
    std::shared_ptr<engine::DisplayObject> find(const std::string& name) const;
    std::vector<std::shared_ptr<engine::DisplayObject>> findAll(const std::string& name) const;

    // The last drawn frame, at a content point / window pixel.
    engine::Color pixel(float contentX, float contentY) const;
    engine::Color windowPixel(int windowX, int windowY) const;
    std::uint64_t frameHash() const;
    void screenshot(const std::filesystem::path& file) const;

  private:
    std::unique_ptr<engine::Runtime> runtime_;
};

// A fresh temporary folder for one test, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Writes a PNG whose pixel (x, y) is `paint(x, y)` (straight alpha).
void writePng(const std::filesystem::path& file, int width, int height,
              const std::function<engine::Color(int x, int y)>& paint);
// A solid PNG.
void writeSolidPng(const std::filesystem::path& file, int width, int height, engine::Color color);

// The folder that PELLIMORE_SCREENSHOTS names (made if missing), where tests write pictures for
// a person to look at; none when the variable is unset or empty.
std::optional<std::filesystem::path> screenshotFolder();

// Channel comparison with a tolerance of `tol` in 0..255 units.
bool near(const engine::Color& a, const engine::Color& b, int tol = 2);

}  // namespace harness
