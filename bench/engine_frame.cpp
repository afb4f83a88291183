// One frame's update + draw of a busy reward scene on the software renderer
// at content scale 2 (960 x 640), and the CPU cost of composing a masked image.
#include <benchmark/benchmark.h>

#include "engine/display/image.h"
#include "engine/display/mask.h"
#include "engine/display/sprite.h"
#include "support/harness.h"

namespace {

// Colours alternate in 8-pixel squares: the two cell indices are added and an even sum gives the
// red tone. Pixel (8, 0) sums to 1 and is blue, (8, 8) sums to 2 and is red again.
engine::Color checker(int x, int y) {
    const bool on = ((x / 8) + (y / 8)) % 2 == 0;
    return on ? engine::Color{0.9f, 0.3f, 0.2f, 1} : engine::Color{0.2f, 0.5f, 0.9f, 1};
}

// A round mask of `size` pixels: white inside the circle, transparent outside.
void writeRoundMask(const std::filesystem::path& file, int size) {
    // Squared distances avoid a root, and the strict comparison leaves the rim outside. At size
    // 440 the limit is 48400, so pixel (0, 220), with dx = -220, is transparent.
    harness::writePng(file, size, size, [size](int x, int y) {
        const float dx = x - size / 2.0f, dy = y - size / 2.0f;
        const bool in = dx * dx + dy * dy < size * size / 4.0f;
        return in ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0};
    });
}

// Members are destroyed in reverse order: spin and sprites go while the harness still exists, and
// the directory goes last. The frame listener captures `this`, so a Scene must stay where it was
// built while that listener is connected.
struct Scene {
    harness::TempDir dir;
    std::unique_ptr<harness::Harness> h;
    std::vector<engine::SpritePtr> sprites;
    engine::Connection spin;

    // The pictures have to be on disk before the loads below ask for them by name.
    explicit Scene(bool rotate) {
        // Sheet of four 64x64 frames, with its "@2x" file.
        harness::writePng(dir / "sheet.png", 256, 64, checker);
        harness::writePng(dir / "sheet@2x.png", 512, 128, checker);
        harness::writePng(dir / "picture.png", 440, 440, checker);
        writeRoundMask(dir / "mask.png", 440);
        auto o = harness::headlessOptions(960, 640);
        o.assetPaths = {dir.path()};
        o.readAssetEnv = false;
        h = std::make_unique<harness::Harness>(o);
        auto& rt = h->rt();

        engine::SheetLayout layout;
        // Frame rectangles use the 256x64 size of the plain sheet, not the doubled file's pixels:
        // the last one runs from x = 192 to 256.
        for (int i = 0; i < 4; ++i) layout.frames.push_back({i * 64, 0, 64, 64});
        layout.sheetContentWidth = 256;
        layout.sheetContentHeight = 64;
        auto sheet = engine::ImageSheet::create(rt, "sheet.png", layout);
        for (int i = 0; i < 300; ++i) {
            auto s = engine::Sprite::create(sheet, {{"turn", {1, 2, 3, 4}, 400, 0}});
            // Multiplying by 37 and 53 and wrapping scatters the sprites repeatably over x 20 to
            // 459 and y 20 to 299. Sprite 12 lands at (24, 96).
            s->x = static_cast<float>(20 + (i * 37) % 440);
            s->y = static_cast<float>(20 + (i * 53) % 280);
            s->xScale = s->yScale = 0.5f;
            s->play();
            h->stage().insert(s);
            sprites.push_back(s);
        }
        auto mask = engine::Mask::load(rt, "mask.png");
        for (int i = 0; i < 24; ++i) {
            auto img = engine::Image::load(rt, "picture.png");  // 440 px shown at scale 0.1
            img->setMask(mask);
            img->setMaskHitTest(true);
            img->xScale = img->yScale = 0.1f;
            // Eight columns by three rows: image 9 is column 1, row 1, at (85, 150).
            img->x = static_cast<float>(30 + (i % 8) * 55);
            img->y = static_cast<float>(60 + (i / 8) * 90);
            h->stage().insert(img);
        }
        if (rotate) {
            // Turning every sprite by 3 per frame event means no measured frame repeats the angles
            // of the one before.
            spin = rt.frameListeners().add([this](const engine::FrameEvent&) {
                for (auto& s : sprites) s->rotation += 3;
            });
        }
        h->frames(2);  // textures made, masks composed
    }
};

void BM_Frame300SpritesAnd24MaskedImages(benchmark::State& state) {
    // Built outside the loop, so file writing, loading and the warm-up frames stay out of the
    // timing.
    Scene scene(state.range(0) != 0);
    for (auto _ : state) scene.h->frames(1);
    state.SetLabel(state.range(0) ? "rotating" : "unrotated");
}
BENCHMARK(BM_Frame300SpritesAnd24MaskedImages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ComposeMaskedImage(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    engine::SurfacePtr picture(engine::makeArgbSurface(size, size));
    SDL_FillRect(picture.get(), nullptr, 0xFF3366CCu);
    engine::SurfacePtr maskPixels(engine::makeArgbSurface(size, size));
    SDL_FillRect(maskPixels.get(), nullptr, 0xFFFFFFFFu);
    auto mask = engine::Mask::fromSurface(maskPixels.get());
    const SDL_Rect all{0, 0, size, size};
    const float s = static_cast<float>(size);
    for (auto _ : state) {
        // `out` is released at the end of each pass, so freeing the composed result is timed along
        // with making it.
        auto out =
            engine::composeMasked(picture.get(), all, *mask, {3, -2, 1, 1}, s, s, 0, 0, s, s);
        // Keeps the compiler from treating the result as unused and dropping work.
        benchmark::DoNotOptimize(out.get());
    }
    state.SetLabel(std::to_string(size) + " px");
}
// Piece frames: 220 points at 2x (440 px) and at 4x (880 px).
BENCHMARK(BM_ComposeMaskedImage)->Arg(440)->Arg(880)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
