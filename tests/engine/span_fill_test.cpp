// Turned pictures and particles filled by the frame itself onto the software
// renderer's surface look as the renderer's own filler draws them: the same
// pixels lit, colours within a sampling step, no seam where triangles meet;
// big magnified soft particles drawn through the half-resolution layer too.
#include "engine/display/span_fill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "engine/display/draw_list.h"
#include "engine/display/texture.h"

namespace {

using engine::DrawList;
using engine::SurfacePtr;
using engine::Texture;

constexpr float kPi = 3.14159265358979f;

// A software renderer on its own ARGB surface, as the headless backend makes it.
struct Canvas {
    SurfacePtr surface;
    SDL_Renderer* renderer;
    Canvas(int w, int h) : surface(engine::makeArgbSurface(w, h)) {
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        engine::registerRenderer(renderer);
    }
    ~Canvas() {
        engine::unregisterRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

// A window's software renderer, as the game's window makes it: it queues its
// commands until flushed, and draws into the window's surface.
struct WindowCanvas {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    WindowCanvas(int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("span", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (renderer) engine::registerRenderer(renderer);
    }
    ~WindowCanvas() {
        if (renderer) {
            engine::unregisterRenderer(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

// A picture whose colour and alpha change slowly from texel to texel, so that
// sampling one texel over changes a pixel by a few levels only; clear corners.
SurfacePtr softPicture(int size) {
    SurfacePtr s(engine::makeArgbSurface(size, size));
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = (x + 0.5f) / size, fy = (y + 0.5f) / size;
            const float d = std::hypot(fx - 0.5f, fy - 0.5f) * 2;
            const auto a = static_cast<std::uint32_t>(std::clamp(1.0f - d, 0.0f, 1.0f) * 230);
            const auto r = static_cast<std::uint32_t>(fx * 255),
                       g = static_cast<std::uint32_t>(fy * 255);
            px[y * s->pitch / 4 + x] = (a << 24) | (r << 16) | (g << 8) | 180;
        }
    return s;
}

SurfacePtr solidPicture(int size, std::uint32_t argb) {
    SurfacePtr s(engine::makeArgbSurface(size, size));
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

// The square of side `side` pixels centred on (cx, cy), turned by `degrees`,
// cut into pieces x pieces, as two triangles each (the emitter views' shape).
std::vector<SDL_Vertex> turnedSquare(float cx, float cy, float side, float degrees, int pieces,
                                     SDL_Color colour) {
    const float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
    auto at = [&](float u, float v) {
        const float lx = (u - 0.5f) * side, ly = (v - 0.5f) * side;
        return SDL_Vertex{{cx + lx * c - ly * s, cy + lx * s + ly * c}, colour, {u, v}};
    };
    std::vector<SDL_Vertex> out;
    for (int j = 0; j < pieces; ++j)
        for (int i = 0; i < pieces; ++i) {
            const float u0 = float(i) / pieces, u1 = float(i + 1) / pieces, v0 = float(j) / pieces,
                        v1 = float(j + 1) / pieces;
            const SDL_Vertex a = at(u0, v0), b = at(u1, v0), d = at(u1, v1), e = at(u0, v1);
            out.insert(out.end(), {a, b, d, a, d, e});
        }
    return out;
}

// An opaque backdrop of coloured stripes, so blending shows against something.
SurfacePtr stripes(int w, int h) {
    SurfacePtr s(engine::makeArgbSurface(w, h));
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * s->pitch / 4 + x] = 0xff000000u | (std::uint32_t((x / 7) * 37 % 256) << 16) |
                                       (std::uint32_t((y / 5) * 53 % 256) << 8) | 90;
    return s;
}

int channelDifference(std::uint32_t p, std::uint32_t q) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
    return most;
}

struct Drawn {
    const char* what;
    float side, degrees;
    int pieces;
    SDL_BlendMode blend;
    SDL_Color colour;
    int texture;  // texels across
    int copies;   // drawn this many times, shifted, in one batch
};

// Draws the case once through the renderer (no surface given) and once filled
// directly into a window's surface; returns both canvases' pixels compared.
struct Comparison {
    long lit = 0;        // pixels the renderer changed
    long differing = 0;  // pixels more than a sampling step apart
    int largest = 0;
};

Comparison compare(const Drawn& c, int width, int height) {
    Canvas plain(width, height);
    WindowCanvas direct(width, height);
    EXPECT_TRUE(direct.renderer && direct.surface) << SDL_GetError();
    if (!direct.renderer || !direct.surface) return {};
    const SurfacePtr backdrop = stripes(width, height), picture = softPicture(c.texture);
    auto plainBackdrop = Texture::fromSurface(plain.renderer, backdrop.get());
    auto directBackdrop = Texture::fromSurface(direct.renderer, backdrop.get());
    auto plainTexture = Texture::fromSurface(plain.renderer, picture.get());
    auto directTexture = Texture::fromSurface(direct.renderer, picture.get());
    EXPECT_NE(directTexture->texels(), nullptr) << "a software texture shows its pixels";
    std::vector<SDL_Vertex> vertices;
    for (int k = 0; k < c.copies; ++k) {
        auto one = turnedSquare(width / 2.0f + 23.0f * k, height / 2.0f - 11.0f * k, c.side,
                                c.degrees + 17.0f * k, c.pieces, c.colour);
        vertices.insert(vertices.end(), one.begin(), one.end());
    }
    const float w = float(width), h = float(height);
    const SDL_Vertex window[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                  {{w, 0}, {255, 255, 255, 255}, {1, 0}},
                                  {{w, h}, {255, 255, 255, 255}, {1, 1}},
                                  {{0, h}, {255, 255, 255, 255}, {0, 1}}};
    DrawList a, b;
    // The backdrop is a blit the renderer queues: the fill must come after it.
    a.addQuad(plainBackdrop.get(), window);
    b.addQuad(directBackdrop.get(), window);
    a.addTriangles(*plainTexture, c.blend, vertices);
    b.addTriangles(*directTexture, c.blend, vertices);
    a.replay(plain.renderer, width, height);
    b.replay(direct.renderer, width, height, direct.surface);
    SDL_RenderFlush(plain.renderer);
    SDL_RenderFlush(direct.renderer);

    Comparison out;
    const auto* under = static_cast<const std::uint32_t*>(backdrop->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = plain.at(x, y), q = direct.at(x, y);
            if (channelDifference(p, under[y * backdrop->pitch / 4 + x]) != 0) ++out.lit;
            const int d = channelDifference(p, q);
            out.largest = std::max(out.largest, d);
            if (d > 24) ++out.differing;
        }
    return out;
}

TEST(SpanFill, DrawsWhatTheRenderersFillerDraws) {
    const SDL_Color white{255, 255, 255, 255}, faded{255, 255, 255, 110},
        tinted{200, 120, 255, 200};
    const Drawn cases[] = {
        {"a small picture turned 30 degrees", 60, 30, 1, SDL_BLENDMODE_BLEND, white, 32, 1},
        {"turned 45 degrees, faded", 150, 45, 1, SDL_BLENDMODE_BLEND, faded, 64, 1},
        {"turned 100 degrees, tinted", 120, 100, 1, SDL_BLENDMODE_BLEND, tinted, 64, 1},
        {"added, turned 20 degrees", 140, 20, 1, SDL_BLENDMODE_ADD, faded, 64, 1},
        {"added, overlapping copies", 90, 70, 1, SDL_BLENDMODE_ADD, white, 64, 4},
        {"minified twice", 40, 10, 1, SDL_BLENDMODE_BLEND, white, 128, 1},
        {"cut into pieces like a big particle", 300, 33, 3, SDL_BLENDMODE_BLEND, faded, 64, 1},
        {"magnified four times: through the layer", 256, 25, 1, SDL_BLENDMODE_BLEND, faded, 64, 1},
        {"magnified, overlapping: through the layer", 200, 60, 2, SDL_BLENDMODE_BLEND, faded, 32,
         5},
    };
    for (const Drawn& c : cases) {
        SCOPED_TRACE(c.what);
        const Comparison r = compare(c, 320, 240);
        ASSERT_GT(r.lit, long(c.side * c.side / 4)) << "the case draws something";
        // Pixels on a triangle's rim may fall either way; the rest agree
        // within one texel's change of colour.
        EXPECT_LT(r.differing, long(c.side * c.copies)) << "largest difference " << r.largest;
    }
}

// The half-resolution layer is as big as the magnified fill it drew (a mist over the whole
// window: a quarter of the output). A list holds it while its replays draw such a fill, and for
// a while after, then lets it go, so a scene that stopped showing one does not carry it into the
// next; drawn again, the fill is the same.
TEST(SpanFill, TheLayerIsHeldOnlyWhileReplaysDrawThroughIt) {
    constexpr int kW = 320, kH = 240;
    constexpr int kKept = DrawList::kLayerKeptUnused;
    WindowCanvas canvas(kW, kH);
    ASSERT_TRUE(canvas.renderer && canvas.surface) << SDL_GetError();
    const SurfacePtr backdrop = stripes(kW, kH), picture = softPicture(25);
    auto backdropTexture = Texture::fromSurface(canvas.renderer, backdrop.get());
    auto particle = Texture::fromSurface(canvas.renderer, picture.get());
    const float w = float(kW), h = float(kH);
    const SDL_Vertex window[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                  {{w, 0}, {255, 255, 255, 255}, {1, 0}},
                                  {{w, h}, {255, 255, 255, 255}, {1, 1}},
                                  {{0, h}, {255, 255, 255, 255}, {0, 1}}};
    // Magnified ten times: drawn through the layer.
    const auto mist = turnedSquare(kW / 2.0f, kH / 2.0f, 256, 25, 1, {255, 255, 255, 110});
    std::vector<std::uint32_t> firstMist;
    auto frame = [&](DrawList& list, bool withMist) {
        list.clear();
        list.addQuad(backdropTexture.get(), window);
        if (withMist) list.addTriangles(*particle, SDL_BLENDMODE_BLEND, mist);
        list.replay(canvas.renderer, kW, kH, canvas.surface);
        SDL_RenderFlush(canvas.renderer);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(canvas.at(x, y));
        return out;
    };
    struct Frames {
        const char* what;
        bool mist;
        int count;
        bool layerHeld;  // after them
    };
    const Frames runs[] = {
        {"the mist shown", true, 3, true},
        {"then not, a while", false, kKept - 1, true},
        {"shown again now and then", true, 1, true},
        {"not shown, a while again", false, kKept - 1, true},
        {"and one frame more", false, 1, false},
        {"a scene without it", false, 5, false},
        {"shown again", true, 2, true},
    };
    DrawList list;
    for (const Frames& r : runs) {
        SCOPED_TRACE(r.what);
        for (int i = 0; i < r.count; ++i) {
            const auto pixels = frame(list, r.mist);
            if (!r.mist) continue;
            if (firstMist.empty())
                firstMist = pixels;
            else
                ASSERT_TRUE(pixels == firstMist) << "the mist drawn again is the same";
        }
        EXPECT_EQ(list.layerBytes() != 0, r.layerHeld) << list.layerBytes() << " bytes held";
    }
}

// Two triangles sharing an edge draw each pixel once: a faded square of one
// colour, cut into pieces and turned, comes out one colour throughout, whether
// each piece's two triangles are filled as one quad, apart, or some of each.
TEST(SpanFill, TrianglesThatShareAnEdgeDrawEachPixelOnce) {
    enum class Apart { None, All, EveryOther };
    struct Case {
        float degrees;
        int pieces;
        Apart apart;  // pieces whose second triangle is listed (c, d, a): not one quad
    };
    const Case cases[] = {{0, 1, Apart::None},         {30, 1, Apart::None},
                          {45, 4, Apart::None},        {63, 3, Apart::None},
                          {90, 2, Apart::None},        {137, 5, Apart::None},
                          {30, 1, Apart::All},         {63, 3, Apart::All},
                          {137, 5, Apart::EveryOther}, {45, 4, Apart::EveryOther}};
    const SurfacePtr picture = solidPicture(16, 0xffffffffu);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees << " degrees, " << c.pieces << " pieces, " << int(c.apart));
        std::vector<std::uint32_t> pixels(200 * 200, 0xff000000u);
        const engine::PixelTarget target{pixels.data(), 200, 200, 200};
        const engine::TexelSource texels{static_cast<const std::uint32_t*>(picture->pixels),
                                         picture->pitch / 4, picture->w, picture->h};
        auto v = turnedSquare(100, 100, 130, c.degrees, c.pieces, {255, 255, 255, 128});
        for (std::size_t k = 0; k < v.size(); k += 6) {
            if (c.apart == Apart::None || (c.apart == Apart::EveryOther && k % 12 == 0)) continue;
            std::rotate(v.begin() + long(k) + 3, v.begin() + long(k) + 4, v.begin() + long(k) + 6);
        }
        engine::fillTriangles(target, texels, engine::SpanBlend::Blend, v.data(), v.size());
        const std::uint32_t centre = pixels[100 * 200 + 100];
        ASSERT_NE(centre, 0xff000000u);
        // Every pixel well inside the square (a 50-pixel radius) is the same.
        for (int y = 50; y < 150; ++y)
            for (int x = 50; x < 150; ++x) {
                if (std::hypot(x - 100, y - 100) >= 50) continue;
                ASSERT_EQ(pixels[y * 200 + x], centre) << "at " << x << ", " << y;
            }
    }
}

// Added from premultiplied texels, a particle differs from one added from
// straight ones only by the rounding of its product: a level or two.
TEST(SpanFill, AddedFromPremultipliedTexelsWithinTwoLevels) {
    const SurfacePtr picture = softPicture(64);
    const auto* texels = static_cast<const std::uint32_t*>(picture->pixels);
    const int pitch = picture->pitch / 4;
    const std::vector<std::uint32_t> premultiplied = engine::premultiply(texels, pitch, 64, 64);
    const SurfacePtr backdrop = stripes(200, 200);
    for (const Uint8 fade : {Uint8(255), Uint8(170), Uint8(40)}) {
        SCOPED_TRACE(testing::Message() << "alpha " << int(fade));
        std::vector<std::uint32_t> straight(200 * 200), fromPremultiplied(200 * 200);
        for (int i = 0; i < 200 * 200; ++i)
            straight[i] = fromPremultiplied[i] =
                static_cast<const std::uint32_t*>(backdrop->pixels)[i];
        const auto v = turnedSquare(100, 100, 150, 35, 1, {255, 255, 255, fade});
        engine::TexelSource source{texels, pitch, 64, 64};
        engine::fillTriangles({straight.data(), 200, 200, 200}, source, engine::SpanBlend::Add,
                              v.data(), v.size());
        source.premultiplied = premultiplied.data();
        engine::fillTriangles({fromPremultiplied.data(), 200, 200, 200}, source,
                              engine::SpanBlend::Add, v.data(), v.size());
        int largest = 0;
        long lit = 0;
        for (int i = 0; i < 200 * 200; ++i) {
            largest = std::max(largest, channelDifference(straight[i], fromPremultiplied[i]));
            lit += straight[i] != static_cast<const std::uint32_t*>(backdrop->pixels)[i];
        }
        EXPECT_GT(lit, 5000) << "the particle adds light";
        EXPECT_LE(largest, 2);
    }
}

// Thin lit arms on black, as a snowflake: long dark stretches between, clear
// corners, the arms reaching `reach` texels from the centre.
std::vector<std::uint32_t> thinArmedFlake(int size, float reach = 60) {
    std::vector<std::uint32_t> flake(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x - (size - 1) / 2.0f, dy = y - (size - 1) / 2.0f;
            const float r = std::hypot(dx, dy), angle = std::atan2(dy, dx);
            const float arm = std::abs(std::remainder(angle, kPi / 3)) * r;
            if (r < reach && (arm < 2.0f || r < 6))
                flake[static_cast<std::size_t>(y) * size + x] =
                    (std::uint32_t(150 + x % 100) << 24) | 0x00e0f0ffu;
        }
    return flake;
}

// Of two drawings over the same backdrop: how many pixels the first changed,
// and in how many the second differs from it.
struct TwoDrawings {
    long drawn, differing;
};
TwoDrawings compareDrawings(const std::vector<std::uint32_t>& first,
                            const std::vector<std::uint32_t>& second, const std::uint32_t* back) {
    TwoDrawings d{0, 0};
    for (std::size_t i = 0; i < first.size(); ++i) {
        d.drawn += first[i] != back[i];
        d.differing += first[i] != second[i];
    }
    return d;
}

// Dark texels, opaque or clear, add nothing to the target, its alpha
// included, whether a row walks them alone or beside lit ones.
TEST(SpanFill, DarkTexelsAddNothing) {
    constexpr int kSize = 32;
    struct Case {
        const char* what;
        std::uint32_t dark;
    };
    const Case cases[] = {{"opaque black", 0xff000000u}, {"clear white", 0x00ffffffu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dark but for one lit column at x = 20.
        std::vector<std::uint32_t> texels(kSize * kSize, c.dark);
        for (int y = 0; y < kSize; ++y)
            texels[static_cast<std::size_t>(y) * kSize + 20] = 0xffffffffu;
        const auto premultiplied = engine::premultiply(texels.data(), kSize, kSize, kSize);
        std::vector<std::uint32_t> target(100 * 100);
        for (std::size_t i = 0; i < target.size(); ++i)
            target[i] = 0x80000000u | std::uint32_t(i * 2654435761u >> 8 & 0x00ffffffu);
        const std::vector<std::uint32_t> before = target;
        const auto v = turnedSquare(50, 50, 64, 0, 1, {255, 255, 255, 255});
        engine::TexelSource source{texels.data(), kSize, kSize, kSize, premultiplied.data()};
        engine::fillTriangles({target.data(), 100, 100, 100}, source, engine::SpanBlend::Add,
                              v.data(), v.size());
        long changed = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 100 + x;
                // The lit column: target columns 58 and 59 (two pixels a texel).
                const bool lit = y >= 18 && y < 82 && (x == 58 || x == 59);
                if (!lit) {
                    EXPECT_EQ(target[i], before[i]) << "at " << x << ", " << y;
                }
                changed += target[i] != before[i];
                EXPECT_EQ(target[i] >> 24, 0x80u) << "the target's alpha stays";
            }
        EXPECT_GT(changed, 0) << "the lit column shows";
    }
}

// Four pixels' texel addresses worked out side by side give the walk's own
// texels: the same flake, its rows laid far apart (a pitch past 16 bits,
// where addresses are worked out one by one), draws the same pixels, blended
// or added, turned, shrunk and magnified, at the texture's edges too.
TEST(SpanFill, TexelAddressesWorkedOutTogetherAreTheWalksOwn) {
    constexpr int kSize = 64, kFarPitch = 40000;
    const std::vector<std::uint32_t> flake = thinArmedFlake(kSize, 40);
    std::vector<std::uint32_t> far(static_cast<std::size_t>(kFarPitch) * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        std::copy_n(flake.begin() + static_cast<std::ptrdiff_t>(y) * kSize, kSize,
                    far.begin() + static_cast<std::ptrdiff_t>(y) * kFarPitch);
    const auto near = engine::premultiply(flake.data(), kSize, kSize, kSize);
    const auto farPremultiplied = engine::premultiply(far.data(), kFarPitch, kSize, kSize);
    struct Way {
        const char* what;
        engine::SpanBlend blend;
        bool premultiplied;
    };
    const Way ways[] = {{"blended", engine::SpanBlend::Blend, false},
                        {"added", engine::SpanBlend::Add, false},
                        {"added, premultiplied", engine::SpanBlend::Add, true}};
    struct Case {
        float side, degrees;
        Uint8 alpha;
    };
    const Case cases[] = {{20, 10, 255},  {63, 0, 255},  {64, 90, 200}, {90, 45, 120},
                          {150, 33, 255}, {301, 77, 60}, {47, 180, 255}};
    const SurfacePtr backdrop = stripes(320, 320);
    const auto* back = static_cast<const std::uint32_t*>(backdrop->pixels);
    for (const Way& w : ways)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << w.what << ", " << c.side << " pixels, " << c.degrees << " degrees");
            std::vector<std::uint32_t> together(back, back + 320 * 320), apart = together;
            const auto v = turnedSquare(160, 160, c.side, c.degrees, 1, {255, 255, 255, c.alpha});
            engine::TexelSource nearSource{flake.data(), kSize, kSize, kSize};
            engine::TexelSource farSource{far.data(), kFarPitch, kSize, kSize};
            if (w.premultiplied) {
                nearSource.premultiplied = near.data();
                farSource.premultiplied = farPremultiplied.data();
            }
            engine::fillTriangles({together.data(), 320, 320, 320}, nearSource, w.blend, v.data(),
                                  v.size());
            engine::fillTriangles({apart.data(), 320, 320, 320}, farSource, w.blend, v.data(),
                                  v.size());
            const TwoDrawings d = compareDrawings(apart, together, back);
            EXPECT_GT(d.drawn, long(c.side)) << "the flake shows";
            EXPECT_EQ(d.differing, 0);
        }
}

// The lit radius reaches the farthest corner of the farthest texel with any
// alpha, however faint, from the texture's centre.
TEST(SpanFill, LitRadiusReachesTheFarthestCornerOfATexelWithAlpha) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> lit;  // in a 6 x 4 texture, centre (3, 2)
        float radius;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"one near the centre", {{2, 1}}, std::sqrt(1.0f + 1.0f)},
        {"one off it", {{1, 1}}, std::sqrt(4.0f + 1.0f)},
        {"a corner and one near", {{2, 2}, {5, 0}}, std::sqrt(9.0f + 4.0f)},
        {"the last column", {{5, 2}}, std::sqrt(9.0f + 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> texels(6 * 4, 0x00ffffffu);  // clear white
        for (const auto& [x, y] : c.lit) texels[static_cast<std::size_t>(y) * 6 + x] = 0x01000000u;
        EXPECT_NEAR(engine::litRadius(texels.data(), 6, 6, 4), c.radius, 1e-5f);
    }
}

// Rows held to the pixels whose samples may fall within the lit radius draw
// what whole rows draw, blended or added, turned, shrunk and magnified, past
// the target's edges.
TEST(SpanFill, RowsHeldToTheLitRadiusChangeNoPixel) {
    constexpr int kSize = 128;
    struct Texture {
        const char* what;
        std::vector<std::uint32_t> texels;
    };
    std::vector<Texture> textures = {{"a flake", thinArmedFlake(kSize)},
                                     {"a small flake", thinArmedFlake(kSize, 20)}};
    // A faint texel alone in a corner, the farthest any can lie.
    textures.push_back({"a flake and a faint corner", thinArmedFlake(kSize, 30)});
    textures.back().texels[kSize - 1] = 0x01ffffffu;
    struct Placement {
        float cx, cy, side, degrees;
    };
    const Placement placements[] = {{160, 160, 30, 10},  {160, 160, 64, 45},   {160, 160, 127, 0},
                                    {160, 160, 300, 33}, {160, 160, 700, 100}, {20, 300, 200, 60},
                                    {310, 15, 90, 90},   {160, 160, 7, 21}};
    struct Way {
        const char* what;
        engine::SpanBlend blend;
        SDL_Color colour;
        bool premultiplied;
    };
    const Way ways[] = {
        {"blended", engine::SpanBlend::Blend, {255, 255, 255, 255}, false},
        {"blended, tinted", engine::SpanBlend::Blend, {200, 90, 255, 130}, false},
        {"added", engine::SpanBlend::Add, {255, 255, 255, 200}, false},
        {"added, premultiplied", engine::SpanBlend::Add, {255, 255, 255, 200}, true}};
    const SurfacePtr backdrop = stripes(320, 320);
    const auto* back = static_cast<const std::uint32_t*>(backdrop->pixels);
    for (const Texture& t : textures) {
        const auto premultiplied = engine::premultiply(t.texels.data(), kSize, kSize, kSize);
        const float radius = engine::litRadius(t.texels.data(), kSize, kSize, kSize);
        for (const Way& w : ways)
            for (const Placement& p : placements) {
                SCOPED_TRACE(testing::Message()
                             << t.what << ", " << w.what << ", " << p.side << " pixels at " << p.cx
                             << ", " << p.cy << ", " << p.degrees << " degrees");
                std::vector<std::uint32_t> whole(back, back + 320 * 320), held = whole;
                const auto v = turnedSquare(p.cx, p.cy, p.side, p.degrees, 1, w.colour);
                engine::TexelSource source{t.texels.data(), kSize, kSize, kSize};
                if (w.premultiplied) source.premultiplied = premultiplied.data();
                engine::fillTriangles({whole.data(), 320, 320, 320}, source, w.blend, v.data(),
                                      v.size());
                source.litRadius = radius;
                engine::fillTriangles({held.data(), 320, 320, 320}, source, w.blend, v.data(),
                                      v.size());
                const TwoDrawings d = compareDrawings(whole, held, back);
                EXPECT_GT(d.drawn, 0) << "the particle shows";
                EXPECT_EQ(d.differing, 0);
            }
    }
}

// Where the frame cannot write the output itself (drawing into a texture),
// the renderer draws as before and the surface is left alone.
TEST(SpanFill, ATargetTextureIsDrawnByTheRenderer) {
    Canvas canvas(64, 64);
    SDL_FillRect(canvas.surface.get(), nullptr, 0xff102030u);
    const SurfacePtr picture = solidPicture(16, 0xffffffffu);
    auto texture = Texture::fromSurface(canvas.renderer, picture.get());
    SDL_Texture* target = SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, 64, 64);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(canvas.renderer, target), 0);
    DrawList list;
    const SDL_Vertex quad[4] = {{{10, 20}, {255, 255, 255, 255}, {0, 0}},
                                {{40, 10}, {255, 255, 255, 255}, {1, 0}},
                                {{50, 40}, {255, 255, 255, 255}, {1, 1}},
                                {{20, 50}, {255, 255, 255, 255}, {0, 1}}};
    list.addQuad(texture.get(), quad);
    list.replay(canvas.renderer, 64, 64, canvas.surface.get());
    SDL_RenderFlush(canvas.renderer);
    std::uint32_t drawn = 0;
    SDL_Rect centre{30, 30, 1, 1};
    SDL_RenderReadPixels(canvas.renderer, &centre, SDL_PIXELFORMAT_ARGB8888, &drawn, 4);
    EXPECT_EQ(drawn & 0xffffff, 0xffffffu) << "the quad is in the target texture";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(canvas.at(x, y), 0xff102030u);
    SDL_SetRenderTarget(canvas.renderer, nullptr);
    SDL_DestroyTexture(target);
}

}  // namespace
