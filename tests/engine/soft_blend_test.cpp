// Faded pictures and fills, and pictures at full alpha (stretched or not),
// blended straight onto the software renderer's surface give the pixels the
// renderer itself gives, wherever they lie.
#include "engine/display/soft_blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/draw_list.h"
#include "engine/display/pixel_runs.h"
#include "engine/display/render_context.h"
#include "engine/display/soft_blit.h"
#include "engine/display/span_fill.h"
#include "engine/display/texture.h"

namespace {

constexpr int kW = 320, kH = 200;

// A picture whose every pixel differs in colour and alpha (transparent and
// opaque runs included), so any misplaced or misweighted pixel shows.
engine::SurfacePtr patterned(int w, int h, bool opaque) {
    engine::SurfacePtr s(engine::makeArgbSurface(w, h));
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = opaque ? 255u : static_cast<std::uint32_t>((x * 7 + y * 3) % 300);
            a = a > 255 ? (a > 280 ? 0u : 255u) : a;
            row[x] = (a << 24) | (static_cast<std::uint32_t>(x * 5 + y) % 256 << 16) |
                     (static_cast<std::uint32_t>(y * 9) % 256 << 8) |
                     (static_cast<std::uint32_t>(x ^ y) % 256);
        }
    }
    return s;
}

// Rows of long clear and opaque stretches with mixed ones between, as a
// board's frame or a vehicle sheet has, shifting from row to row.
engine::SurfacePtr banded(int w, int h) {
    engine::SurfacePtr s(engine::makeArgbSurface(w, h));
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const int band = (x + y * 3) % 60;
            const std::uint32_t a = band < 20   ? 0u
                                    : band < 45 ? 255u
                                    : band < 52 ? static_cast<std::uint32_t>(30 * (band - 44))
                                                : (band % 2 ? 0u : 255u);
            row[x] = (a << 24) | (static_cast<std::uint32_t>(x * 3 + y) % 256 << 16) |
                     (static_cast<std::uint32_t>(y * 7) % 256 << 8) | 77u;
        }
    }
    return s;
}

struct Canvas {
    engine::SurfacePtr surface;
    SDL_Renderer* renderer;
    // ARGB8888 as the headless output, or RGB888 as a window's surface often is.
    explicit Canvas(Uint32 format = SDL_PIXELFORMAT_ARGB8888)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {
        engine::registerRenderer(renderer);
    }
    ~Canvas() {
        engine::unregisterRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(kW) * kH);
        for (int y = 0; y < kH; ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * kW,
                        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        kW * 4);
        return out;
    }
};

// Largest difference of one channel between two frames. The top byte of an
// RGB888 pixel is padding, which nothing shows or reads back, so `colourOnly`
// leaves it out.
int largestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                      bool colourOnly = false) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16, 24})
            if (shift < 24 || !colourOnly)
                worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                                 static_cast<int>((b[i] >> shift) & 255)));
    return worst;
}

TEST(SoftBlend, FadedPicturesAndFillsGiveTheRenderersOwnPixels) {
    struct Case {
        const char* what;
        float x, y, w, h;      // where, in window pixels
        float u0, v0, u1, v1;  // which part of the 154 x 128 picture
        float alpha;
        bool fill;
        bool blendedHere;  // false: the renderer draws it
    };
    const float fw = 154, fh = 128;
    const Case cases[] = {
        {"whole picture at whole pixels", 20, 30, fw, fh, 0, 0, 1, 1, 0.5f, false, true},
        {"at a fraction of a pixel", 20.5f, 30.25f, fw, fh, 0, 0, 1, 1, 0.3f, false, true},
        {"past the left and top edges", -40, -17, fw, fh, 0, 0, 1, 1, 0.7f, false, true},
        {"past the right and bottom edges", 250, 150, fw, fh, 0, 0, 1, 1, 0.9f, false, true},
        {"one frame of a sheet", 100.75f, 40, 61, 77, 20 / fw, 13 / fh, 81 / fw, 90 / fh, 0.42f,
         false, true},
        {"almost transparent", 0, 0, fw, fh, 0, 0, 1, 1, 0.004f, false, true},
        {"almost opaque", 3, 3, fw, fh, 0, 0, 1, 1, 0.996f, false, true},
        // Stretched ones: the renderer's own linear stretch, then blended at the alpha.
        {"shrunk", 10.4f, 10.6f, fw / 2.6f, fh / 3.3f, 0, 0, 1, 1, 0.5f, false, true},
        {"stretched", 30, 20, fw * 1.7f, fh * 1.3f, 0, 0, 1, 1, 0.5f, false, true},
        {"shrunk to 0.8, to an odd size at a fraction", 7.2f, 81.9f, fw * 0.8f, fh * 0.8f, 0, 0, 1,
         1, 0.97f, false, true},
        {"shrunk to 0.3, almost transparent", 150.5f, 3.3f, fw * 0.3f, fh * 0.3f, 0, 0, 1, 1,
         0.035f, false, true},
        {"shrunk past the right and bottom edges", 290.6f, 170.2f, fw * 0.7f, fh * 0.6f, 0, 0, 1, 1,
         0.6f, false, true},
        {"stretched past every edge", -60.3f, -45, kW + 100.0f, kH + 90.0f, 0, 0, 1, 1, 0.25f,
         false, true},
        {"a frame of a sheet, shrunk past the left edge", -20, 60, 45, 51, 20 / fw, 13 / fh,
         81 / fw, 90 / fh, 0.8f, false, true},
        {"fill over the whole window and past it", -kW, -kH, 3 * kW, 3 * kH, 0, 0, 0, 0, 0.01f,
         true, true},
        {"fill at a fraction of a pixel", 10.6f, 20.2f, 100.5f, 50.7f, 0, 0, 0, 0, 0.6f, true,
         true},
        // Wholly transparent: passed over, for the renderer leaves every pixel as it was.
        {"picture at alpha 0", 20.5f, 30.25f, fw, fh, 0, 0, 1, 1, 0, false, true},
        {"stretched picture at alpha 0", 30, 20, fw * 1.7f, fh * 1.3f, 0, 0, 1, 1, 0, false, true},
        {"fill at alpha 0", 10.6f, 20.2f, 100.5f, 50.7f, 0, 0, 0, 0, 0, true, true},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (bool opaquePicture : {false, true}) {
            for (const Case& c : cases) {
                Canvas canvas(format);
                auto backdrop =
                    engine::Texture::fromSurface(canvas.renderer, patterned(kW, kH, true).get());
                auto picture = engine::Texture::fromSurface(
                    canvas.renderer, patterned(154, 128, opaquePicture).get());
                engine::DrawList list;
                engine::RenderContext context(canvas.renderer, list, engine::Affine{}, 1, 0);
                // Under it: an opaque backdrop and the picture at full alpha, so the target is not
                // uniform.
                context.drawTexture(*backdrop, engine::Affine{}, 0, 0, kW, kH, 0, 0, 1, 1,
                                    {1, 1, 1, 1});
                context.drawTexture(*picture, engine::Affine{}, 60, 50, 154, 128, 0, 0, 1, 1,
                                    {1, 1, 1, 1});
                if (c.fill)
                    context.fillRect(engine::Affine{}, c.x, c.y, c.w, c.h,
                                     {0.9f, 0.4f, 0.1f, c.alpha});
                else
                    context.drawTexture(*picture, engine::Affine{}, c.x, c.y, c.w, c.h, c.u0, c.v0,
                                        c.u1, c.v1, {1, 1, 1, c.alpha});
                list.replay(canvas.renderer, kW, kH, nullptr);
                SDL_RenderPresent(canvas.renderer);
                const auto plain = canvas.pixels();
                const std::string what = std::string(c.what) +
                                         (opaquePicture ? ", opaque picture" : "") +
                                         (format == SDL_PIXELFORMAT_RGB888 ? ", RGB888" : "");
                // The second replay draws a stretched picture from the copy the first one kept.
                for (int replay = 1; replay <= 2; ++replay) {
                    list.replay(canvas.renderer, kW, kH, canvas.surface.get());
                    SDL_RenderPresent(canvas.renderer);
                    EXPECT_EQ(
                        largestDifference(plain, canvas.pixels(), format == SDL_PIXELFORMAT_RGB888),
                        0)
                        << what << ", replay " << replay;
                    // The backdrop and the picture under it, at full alpha, are drawn here
                    // too; opaque ones (copies) only onto an output of their own format.
                    const unsigned copies = format == SDL_PIXELFORMAT_ARGB8888 ? 1u : 0u;
                    EXPECT_EQ(list.drawnHere(),
                              (c.blendedHere ? 1u : 0u) + copies + (opaquePicture ? copies : 1u))
                        << what;
                }
            }
        }
    }
}

// Pictures at full alpha, unturned, drawn pixel for pixel or stretched: the
// same pixels as the renderer's, also when a stretched copy kept from the
// last replay is drawn again.
TEST(SoftBlend, PicturesAtFullAlphaGiveTheRenderersOwnPixels) {
    struct Case {
        const char* what;
        float x, y, w, h;      // where, in window pixels
        float u0, v0, u1, v1;  // which part of the 154 x 128 picture
    };
    const float fw = 154, fh = 128;
    const Case cases[] = {
        {"whole picture at whole pixels", 20, 30, fw, fh, 0, 0, 1, 1},
        {"at a fraction of a pixel", 20.5f, 30.25f, fw, fh, 0, 0, 1, 1},
        {"past the left and top edges", -40.5f, -17, fw, fh, 0, 0, 1, 1},
        {"past the right and bottom edges", 250, 150, fw, fh, 0, 0, 1, 1},
        {"one frame of a sheet", 100.75f, 40, 61, 77, 20 / fw, 13 / fh, 81 / fw, 90 / fh},
        {"shrunk a little", 10.4f, 10.6f, fw * 0.9f, fh * 0.87f, 0, 0, 1, 1},
        {"shrunk to a third", 100, 20, fw / 3.1f, fh / 2.9f, 0, 0, 1, 1},
        {"stretched", 30, 20, fw * 1.7f, fh * 1.3f, 0, 0, 1, 1},
        {"stretched past every edge", -60.3f, -45, kW + 100.0f, kH + 90.0f, 0, 0, 1, 1},
        {"a frame of a sheet, stretched past the left edge", -20, 60, 90, 101, 20 / fw, 13 / fh,
         81 / fw, 90 / fh},
    };
    for (const bool bands : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (bands ? ", in bands" : ""));
            Canvas canvas;
            auto backdrop =
                engine::Texture::fromSurface(canvas.renderer, patterned(kW, kH, true).get());
            auto picture = engine::Texture::fromSurface(
                canvas.renderer, (bands ? banded(154, 128) : patterned(154, 128, false)).get());
            engine::DrawList list;
            engine::RenderContext context(canvas.renderer, list, engine::Affine{}, 1, 0);
            context.drawTexture(*backdrop, engine::Affine{}, 0, 0, kW, kH, 0, 0, 1, 1,
                                {1, 1, 1, 1});
            context.drawTexture(*picture, engine::Affine{}, c.x, c.y, c.w, c.h, c.u0, c.v0, c.u1,
                                c.v1, {1, 1, 1, 1});
            list.replay(canvas.renderer, kW, kH, nullptr);
            SDL_RenderPresent(canvas.renderer);
            const auto plain = canvas.pixels();
            for (int replay = 1; replay <= 2; ++replay) {
                list.replay(canvas.renderer, kW, kH, canvas.surface.get());
                SDL_RenderPresent(canvas.renderer);
                EXPECT_EQ(largestDifference(plain, canvas.pixels()), 0) << "replay " << replay;
                EXPECT_EQ(list.drawnHere(), 2u) << "replay " << replay;
            }
        }
}

// An opaque picture partly under another opaque one is drawn only where it
// shows, and the frame is the renderer's.
TEST(SoftBlend, AnOpaquePictureUnderAnotherGivesTheRenderersOwnPixels) {
    struct Case {
        const char* what;
        float x, y, w, h;  // the picture above, in window pixels
    };
    // The picture below lies at 40, 30, 154 x 128.
    const Case cases[] = {
        {"its right part covered", 60, 10, 200, 170},
        {"its left part covered", 10.5f, 0, 60.2f, 190},
        {"its top covered", 20, 10, 200, 60.7f},
        {"its bottom covered", 30, 140.3f, 180, 40},
        {"a band across its middle", 20, 70, 200, 30},
        {"a corner only", 100, 100, 100, 100},
        {"wholly", 30, 20, 200, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        auto backdrop =
            engine::Texture::fromSurface(canvas.renderer, patterned(kW, kH, true).get());
        auto below = engine::Texture::fromSurface(canvas.renderer, patterned(154, 128, true).get());
        auto above = engine::Texture::fromSurface(canvas.renderer, patterned(64, 64, true).get());
        engine::DrawList list;
        engine::RenderContext context(canvas.renderer, list, engine::Affine{}, 1, 0);
        context.drawTexture(*backdrop, engine::Affine{}, 0, 0, kW, kH, 0, 0, 1, 1, {1, 1, 1, 1});
        context.drawTexture(*below, engine::Affine{}, 40, 30, 154, 128, 0, 0, 1, 1, {1, 1, 1, 1});
        context.drawTexture(*above, engine::Affine{}, c.x, c.y, c.w, c.h, 0, 0, 1, 1, {1, 1, 1, 1});
        list.replay(canvas.renderer, kW, kH, nullptr);
        SDL_RenderPresent(canvas.renderer);
        const auto plain = canvas.pixels();
        SDL_FillRect(canvas.surface.get(), nullptr, 0);
        list.replay(canvas.renderer, kW, kH, canvas.surface.get());
        SDL_RenderPresent(canvas.renderer);
        EXPECT_EQ(largestDifference(plain, canvas.pixels()), 0);
    }
}

// A stretched copy made for a faded draw serves the same picture at full
// alpha in the next replay, with the renderer's pixels.
TEST(SoftBlend, AStretchedCopyMadeWhileFadedServesTheSamePictureAtFullAlpha) {
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands ? "in bands" : "mixed");
        Canvas canvas;
        auto backdrop =
            engine::Texture::fromSurface(canvas.renderer, patterned(kW, kH, true).get());
        auto picture = engine::Texture::fromSurface(
            canvas.renderer, (bands ? banded(154, 128) : patterned(154, 128, false)).get());
        auto copies = std::make_shared<engine::softblit::StretchCache>();
        engine::DrawList faded, whole;
        faded.shareStretchedCopies(copies);
        whole.shareStretchedCopies(copies);
        for (auto* list : {&faded, &whole}) {
            engine::RenderContext context(canvas.renderer, *list, engine::Affine{}, 1, 0);
            context.drawTexture(*backdrop, engine::Affine{}, 0, 0, kW, kH, 0, 0, 1, 1,
                                {1, 1, 1, 1});
            context.drawTexture(*picture, engine::Affine{}, 12, 9, 200, 150, 0, 0, 1, 1,
                                {1, 1, 1, list == &faded ? 0.5f : 1.0f});
        }
        whole.replay(canvas.renderer, kW, kH, nullptr);
        SDL_RenderPresent(canvas.renderer);
        const auto plain = canvas.pixels();
        faded.replay(canvas.renderer, kW, kH, canvas.surface.get());
        whole.replay(canvas.renderer, kW, kH, canvas.surface.get());
        SDL_RenderPresent(canvas.renderer);
        EXPECT_EQ(largestDifference(plain, canvas.pixels()), 0);
    }
}

// A texture whose pixels are written in place (a picture decoded straight into it) and then
// written again draws its new pixels, stretched and faded too, though its old ones were kept
// stretched.
TEST(SoftBlend, ATextureWrittenAgainInPlaceDrawsItsNewPixels) {
    Canvas canvas;
    auto picture = engine::Texture::toFill(canvas.renderer, 154, 128);
    ASSERT_TRUE(picture);
    auto fill = [&](std::uint32_t argb) {
        engine::SurfacePtr view(picture->pixelView());
        for (int y = 0; y < view->h; ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(view->pixels) +
                                                         y * view->pitch),
                        view->w, argb);
        picture->pixelsWritten();
    };
    auto copies = std::make_shared<engine::softblit::StretchCache>();
    auto drawnCentre = [&] {
        engine::DrawList list;
        list.shareStretchedCopies(copies);
        engine::RenderContext context(canvas.renderer, list, engine::Affine{}, 1, 0);
        context.drawTexture(*picture, engine::Affine{}, 5, 5, 200, 150, 0, 0, 1, 1,
                            {1, 1, 1, 0.5f});
        list.replay(canvas.renderer, kW, kH, canvas.surface.get());
        return canvas.pixels()[static_cast<std::size_t>(80) * kW + 105] & 0x00FFFFFFu;
    };
    fill(0xFFFF0000u);
    EXPECT_TRUE(picture->isOpaque());
    const std::uint64_t first = picture->serial();
    const std::uint32_t red = drawnCentre();
    EXPECT_GT(red >> 16, 100u);
    EXPECT_EQ(red & 0xFFu, 0u);
    fill(0x800000FFu);
    EXPECT_FALSE(picture->isOpaque());
    EXPECT_NE(picture->serial(), first);
    const std::uint32_t blue = drawnCentre();
    EXPECT_GT(blue & 0xFFu, 0u) << std::hex << blue;
    EXPECT_LT(blue >> 16, red >> 16) << "the red under it was only half covered";
}

// On the software renderer a texture's pixels are its own: the renderer's texture is made
// from them only for a draw the renderer does itself (here, while it has a clip of its own),
// and holds the pixels last written. Each draw the renderer does equals the one replayed
// straight from the pixels, for a texture made from a picture and one filled in place, before
// and after its pixels are written again.
TEST(SoftBlend, TheRenderersOwnTextureIsMadeOnlyForItsOwnDrawsAndHoldsThePixelsLastWritten) {
    struct Case {
        const char* what;
        bool filled;  // made by toFill and written in place, else from a picture
        float alpha;
    };
    const Case cases[] = {
        {"from a picture, opaque parts and clear ones", false, 1.0f},
        {"from a picture, faded", false, 0.45f},
        {"filled in place", true, 1.0f},
        {"filled in place, faded", true, 0.7f},
    };
    const engine::SurfacePtr first = patterned(154, 128, false), second = banded(154, 128);
    auto write = [](engine::Texture& t, const SDL_Surface& from) {
        engine::SurfacePtr view(t.pixelView());
        for (int y = 0; y < from.h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(view->pixels) + y * view->pitch,
                        static_cast<const std::uint8_t*>(from.pixels) + y * from.pitch,
                        static_cast<std::size_t>(from.w) * 4);
        t.pixelsWritten();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        std::shared_ptr<engine::Texture> picture;
        if (c.filled) {
            picture = engine::Texture::toFill(canvas.renderer, first->w, first->h);
            ASSERT_TRUE(picture);
            write(*picture, *first);
        } else {
            picture = engine::Texture::fromSurface(canvas.renderer, first.get());
        }
        // Drawn unturned at whole pixels, on a backdrop, by the replay itself or (with a clip
        // on the renderer) by the renderer.
        auto drawn = [&](bool byRenderer) {
            SDL_SetRenderDrawColor(canvas.renderer, 30, 160, 90, 255);
            SDL_RenderClear(canvas.renderer);
            const SDL_Rect all{0, 0, kW, kH};
            SDL_RenderSetClipRect(canvas.renderer, byRenderer ? &all : nullptr);
            engine::DrawList list;
            {
                engine::RenderContext context(canvas.renderer, list, engine::Affine{}, 1, 0);
                context.drawTexture(*picture, engine::Affine{}, 40, 30, 154, 128, 0, 0, 1, 1,
                                    {1, 1, 1, c.alpha});
            }
            list.replay(canvas.renderer, kW, kH, canvas.surface.get());
            SDL_RenderPresent(canvas.renderer);
            SDL_RenderSetClipRect(canvas.renderer, nullptr);
            return canvas.pixels();
        };
        const std::uint64_t madeBefore = engine::Texture::madeForRendererCount();
        const auto straight = drawn(false);
        EXPECT_FALSE(picture->madeForRenderer()) << "a second copy of the pixels for nothing";
        EXPECT_EQ(largestDifference(drawn(true), straight), 0);
        EXPECT_TRUE(picture->madeForRenderer());
        EXPECT_EQ(engine::Texture::madeForRendererCount(), madeBefore + 1);

        write(*picture, *second);
        const auto straightAgain = drawn(false);
        ASSERT_GT(largestDifference(straightAgain, straight), 0);
        EXPECT_EQ(largestDifference(drawn(true), straightAgain), 0) << "old pixels drawn";
        EXPECT_EQ(engine::Texture::madeForRendererCount(), madeBefore + 1)
            << "written again, the same texture is filled again";
    }
}

// A stretched copy is kept only while its picture is drawn replay after replay.
TEST(SoftBlend, AStretchedCopyGoesWithTheFirstReplayThatDoesNotDrawIt) {
    Canvas canvas;
    auto picture = engine::Texture::fromSurface(canvas.renderer, patterned(154, 128, false).get());
    auto copies = std::make_shared<engine::softblit::StretchCache>();
    engine::DrawList stretched, still;
    stretched.shareStretchedCopies(copies);
    still.shareStretchedCopies(copies);
    {
        engine::RenderContext context(canvas.renderer, stretched, engine::Affine{}, 1, 0);
        context.drawTexture(*picture, engine::Affine{}, 5, 5, 200, 150, 0, 0, 1, 1, {1, 1, 1, 1});
    }
    stretched.replay(canvas.renderer, kW, kH, canvas.surface.get());
    const std::size_t held = copies->bytesHeld();
    EXPECT_EQ(held, std::size_t(200) * 150 * 4);
    stretched.replay(canvas.renderer, kW, kH, canvas.surface.get());
    EXPECT_EQ(copies->bytesHeld(), held) << "drawn again: the same copy";
    still.replay(canvas.renderer, kW, kH, canvas.surface.get());
    EXPECT_EQ(copies->bytesHeld(), 0u) << "a replay without it lets it go";
    stretched.replay(canvas.renderer, kW, kH, canvas.surface.get());
    stretched.skipReplay();
    EXPECT_EQ(copies->bytesHeld(), 0u) << "a frame that replays nothing lets it go";
}

// Premultiplied texels stay while replay after replay draws them, however many megabytes that
// takes; only a texture a replay left out may go to make room.
TEST(SoftBlend, PremultipliedTexelsDrawnInEveryReplayAreMadeOnce) {
    struct Size {
        int w, h;
    };
    constexpr Size kBig{800, 400};    // ~1.3 MB: over a megabyte alone
    constexpr Size kSmall{200, 200};  // ~0.2 MB
    struct Case {
        const char* name;
        std::vector<Size> textures;
        std::vector<std::vector<int>> replays;  // the textures each replay draws, in turn
        std::size_t made;
    };
    const std::vector<int> all8{0, 1, 2, 3, 4, 5, 6, 7};
    const Case cases[] = {
        {"two over a megabyte each", {kBig, kBig}, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}, 2},
        {"one over beside small ones",
         {kBig, kSmall, kSmall},
         {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
         3},
        {"small ones together over a megabyte",
         std::vector<Size>(8, kSmall),
         {all8, all8, all8},
         8},
        {"one left out of a replay goes", {kBig, kBig}, {{0}, {1}, {0}}, 3},
    };
    Canvas canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Textures that live through the replays: the cache lets go of what it keeps for a
        // texture that is gone, and any other test may have ended textures before this one.
        std::vector<std::shared_ptr<engine::Texture>> textures;
        for (const Size& s : c.textures) {
            auto t = engine::Texture::toFill(canvas.renderer, s.w, s.h);
            ASSERT_NE(t, nullptr);
            engine::SurfacePtr view(t->pixelView());
            SDL_FillRect(view.get(), nullptr, 0x80FF4020u);
            t->pixelsWritten();
            textures.push_back(std::move(t));
        }
        engine::softblit::StretchCache cache;
        for (const auto& replay : c.replays) {
            for (int i : replay) {
                const engine::Texture& t = *textures[static_cast<std::size_t>(i)];
                const std::uint32_t* made = cache.premultipliedOf(
                    t.serial(), t.texels(), t.texelPitch(), t.width(), t.height());
                ASSERT_NE(made, nullptr);
                EXPECT_EQ(made[0], engine::premultiply(t.texels(), 1, 1, 1)[0]);
            }
            cache.endFrame();
        }
        EXPECT_EQ(cache.premultipliedMade(), c.made);
    }
}

// What is worked out for a texture is let go once the texture is gone, whether or not the
// budget is reached, and only then: a left scene's textures leave nothing behind.
TEST(SoftBlend, PremultipliedTexelsGoWithTheirTextureAndOnlyWithIt) {
    Canvas canvas;
    engine::softblit::StretchCache cache;
    auto texture = [&] {
        auto t = engine::Texture::toFill(canvas.renderer, 16, 16);
        engine::SurfacePtr view(t->pixelView());
        SDL_FillRect(view.get(), nullptr, 0x80FF4020u);
        t->pixelsWritten();
        return t;
    };
    auto kept = texture(), leaving = texture();
    auto premultiplied = [&](const engine::Texture& t, std::uint64_t serial) {
        (void)cache.premultipliedOf(serial, t.texels(), t.texelPitch(), t.width(), t.height());
    };
    const std::uint64_t keptSerial = kept->serial(), leavingSerial = leaving->serial();
    premultiplied(*kept, keptSerial);
    premultiplied(*leaving, leavingSerial);
    cache.endFrame();
    ASSERT_EQ(cache.premultipliedMade(), 2u);
    // Neither is drawn in the next replays; one of the textures is destroyed before them.
    const std::vector<std::uint32_t> stillThere(leaving->texels(), leaving->texels() + 16 * 16);
    leaving.reset();
    cache.endFrame();
    cache.endFrame();
    premultiplied(*kept, keptSerial);
    EXPECT_EQ(cache.premultipliedMade(), 2u) << "the one still alive keeps its copy";
    (void)cache.premultipliedOf(leavingSerial, stillThere.data(), 16, 16, 16);
    EXPECT_EQ(cache.premultipliedMade(), 3u) << "the destroyed one's copy was let go";
}

// A processor without AVX2 blends whole rows the narrower way, which this
// one otherwise takes only for the last few pixels of a row: both ways give
// the same pixels, for pictures and fills of any width, over both outputs.
// A mostly clear picture as an outline drawing or a scenery strip is: per row, wholly clear runs
// (of two clear colours), an opaque run, a translucent run, pixels that all differ, and runs of
// one and two pixels, placed differently on every row.
engine::SurfacePtr outlined(int w, int h) {
    engine::SurfacePtr s(engine::makeArgbSurface(w, h));
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const int at = (x + y * 7) % 97;
            row[x] = at < 30   ? (y % 3 ? 0u : 0x00123456u)
                     : at < 50 ? 0xff2050a0u + std::uint32_t(y % 4)
                     : at < 62 ? 0x80c04010u
                     : at < 75 ? (std::uint32_t((x * 37 + y * 11) % 256) << 24) |
                                     std::uint32_t(x * 0x010307 + y)
                     : at < 76 ? 0xffffffffu
                     : at < 78 ? 0x40ff0000u
                               : 0u;
        }
    }
    return s;
}

// Opaque stretches of pixels that all differ (held as they are, not as runs), between clear runs.
engine::SurfacePtr opaqueStretches(int w, int h) {
    engine::SurfacePtr s(engine::makeArgbSurface(w, h));
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = (x + y * 5) % 40 < 10 ? 0u : 0xff000000u | std::uint32_t(x * 0x010203 + y * 7);
    }
    return s;
}

// A picture held as runs and drawn from them gives, byte for byte, what the same pixels drawn
// from a texture give, at any alpha, wherever it lies; a draw the runs cannot make (stretched,
// turned, tinted, or for a replay onto another output) is left to a texture.
TEST(SoftBlend, PicturesDrawnFromTheirRunsGiveTheTexturesPixels) {
    struct Case {
        const char* what;
        float x, y, w, h;      // where, in window pixels
        float u0, v0, u1, v1;  // which part of the 154 x 128 picture
    };
    const float fw = 154, fh = 128;
    const Case cases[] = {
        {"whole picture at whole pixels", 20, 30, fw, fh, 0, 0, 1, 1},
        {"at odd pixels", 21, 33, fw, fh, 0, 0, 1, 1},
        {"at a fraction of a pixel", 20.5f, 30.25f, fw, fh, 0, 0, 1, 1},
        {"past the left and top edges", -41, -17, fw, fh, 0, 0, 1, 1},
        {"past the right and bottom edges", 251, 150, fw, fh, 0, 0, 1, 1},
        {"a part of it", 100.75f, 40, 61, 77, 20 / fw, 13 / fh, 81 / fw, 90 / fh},
        {"a part of it past the left edge", -30, 101, 61, 77, 20 / fw, 13 / fh, 81 / fw, 90 / fh},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const auto& [kind, picture] : {std::pair{"outlined", &outlined},
                                            {"in bands", &banded},
                                            {"opaque stretches", &opaqueStretches}})
            for (const float alpha : {1.0f, 0.5f, 0.004f, 0.996f, 0.0f})
                for (const Case& c : cases) {
                    SCOPED_TRACE(testing::Message()
                                 << c.what << ", " << kind << ", alpha " << alpha
                                 << (format == SDL_PIXELFORMAT_RGB888 ? ", RGB888" : ""));
                    const engine::SurfacePtr pixels = picture(154, 128);
                    const auto runs =
                        std::make_shared<const engine::PixelRuns>(engine::PixelRuns::pack(*pixels));
                    std::vector<std::uint32_t> frames[2];
                    for (const bool fromRuns : {false, true}) {
                        Canvas canvas(format);
                        auto backdrop = engine::Texture::fromSurface(canvas.renderer,
                                                                     patterned(kW, kH, true).get());
                        auto picture = engine::Texture::fromSurface(canvas.renderer, pixels.get());
                        // Blended at full alpha over the backdrop, it leaves alpha bytes that a
                        // faded draw may change even in an output without alpha.
                        auto under = engine::Texture::fromSurface(canvas.renderer,
                                                                  patterned(kW, kH, false).get());
                        engine::DrawList list;
                        list.replayOnto(canvas.renderer, kW, kH, canvas.surface.get());
                        engine::RenderContext context(canvas.renderer, list, engine::Affine{}, 1,
                                                      0);
                        context.drawTexture(*backdrop, engine::Affine{}, 0, 0, kW, kH, 0, 0, 1, 1,
                                            {1, 1, 1, 1});
                        context.drawTexture(*under, engine::Affine{}, 0, 0, kW, kH, 0, 0, 1, 1,
                                            {1, 1, 1, 1});
                        if (fromRuns)
                            ASSERT_TRUE(context.drawRuns(runs, engine::Affine{}, c.x, c.y, c.w, c.h,
                                                         c.u0, c.v0, c.u1, c.v1, {1, 1, 1, alpha}));
                        else
                            context.drawTexture(*picture, engine::Affine{}, c.x, c.y, c.w, c.h,
                                                c.u0, c.v0, c.u1, c.v1, {1, 1, 1, alpha});
                        list.replay(canvas.renderer, kW, kH, canvas.surface.get());
                        SDL_RenderPresent(canvas.renderer);
                        frames[fromRuns] = canvas.pixels();
                        // The opaque backdrop is copied here only onto an output of its format.
                        EXPECT_EQ(list.drawnHere(), format == SDL_PIXELFORMAT_ARGB8888 ? 3u : 2u)
                            << fromRuns;
                    }
                    EXPECT_TRUE(frames[0] == frames[1]);
                }

    // Draws left to a texture.
    Canvas canvas;
    const auto runs =
        std::make_shared<const engine::PixelRuns>(engine::PixelRuns::pack(*outlined(154, 128)));
    engine::DrawList list;
    engine::RenderContext context(canvas.renderer, list, engine::Affine{}, 1, 0);
    struct Refused {
        const char* what;
        engine::Affine where;
        float w, h;
        engine::Color colour;
    };
    const Refused refused[] = {
        {"stretched", engine::Affine{}, fw * 1.5f, fh, {1, 1, 1, 1}},
        {"shrunk", engine::Affine{}, fw, fh * 0.9f, {1, 1, 1, 1}},
        {"turned", engine::Affine::rotate(17), fw, fh, {1, 1, 1, 1}},
        {"flipped", engine::Affine::scale(-1, 1), fw, fh, {1, 1, 1, 1}},
        {"tinted", engine::Affine{}, fw, fh, {1, 0.5f, 1, 1}},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(context.drawRuns(runs, r.where, 10, 10, r.w, r.h, 0, 0, 1, 1, r.colour))
            << r.what;
    list.replayOnto(canvas.renderer, kW, kH, nullptr);
    EXPECT_FALSE(context.drawRuns(runs, engine::Affine{}, 10, 10, fw, fh, 0, 0, 1, 1, {1, 1, 1, 1}))
        << "replayed by the renderer";
    EXPECT_EQ(list.size(), 0u);
}

TEST(SoftBlend, RowsWithoutAvx2GiveTheSamePixels) {
    struct Narrow {
        Narrow() { engine::softblend::allowWideRows(false); }
        ~Narrow() { engine::softblend::allowWideRows(true); }
    };
    constexpr int kRowW = 160, kRows = 3;
    const auto translucent = patterned(kRowW, kRows, false), opaque = patterned(kRowW, kRows, true);
    const auto backdrop = patterned(kRowW, kRows, true);
    auto draw = [&](bool narrow, bool hasAlpha, auto&& blend) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(kRowW) * kRows);
        std::memcpy(out.data(), backdrop->pixels, out.size() * 4);
        const engine::softblend::Target target{out.data(), kRowW * 4, kRowW, kRows, hasAlpha};
        std::optional<Narrow> rows;
        if (narrow) rows.emplace();
        blend(target);
        return out;
    };
    for (const int width : {1, 3, 4, 7, 8, 9, 15, 16, 17, 33, 154})
        for (const std::uint8_t alpha : {1, 77, 128, 254})
            for (const bool hasAlpha : {true, false}) {
                SCOPED_TRACE(testing::Message() << width << " wide, alpha " << int(alpha)
                                                << (hasAlpha ? "" : ", no alpha channel"));
                for (const bool isOpaque : {false, true}) {
                    const engine::SurfacePtr& src = isOpaque ? opaque : translucent;
                    auto picture = [&](const engine::softblend::Target& t) {
                        engine::softblend::blendPicture(
                            t, 2, 0, static_cast<const std::uint32_t*>(src->pixels), src->pitch,
                            width, kRows, alpha, isOpaque);
                    };
                    EXPECT_EQ(draw(true, hasAlpha, picture), draw(false, hasAlpha, picture))
                        << (isOpaque ? "opaque picture" : "translucent picture");
                }
                auto fill = [&](const engine::softblend::Target& t) {
                    engine::softblend::blendFill(t, {2, 0, width, kRows}, {230, 100, 25, alpha});
                };
                EXPECT_EQ(draw(true, hasAlpha, fill), draw(false, hasAlpha, fill)) << "fill";
            }
}

}  // namespace
