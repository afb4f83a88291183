#include "engine/display/span_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

struct Tint {
    std::uint32_t r, g, b, a;  // 0..255
    bool white() const { return r == 255 && g == 255 && b == 255; }
};

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// x / 255 for each 16-bit lane of `x` (lanes at bits 0 and 16, each at most
// 255 * 255), rounded down or, at worst, one too low.
inline std::uint32_t div255Lanes(std::uint32_t x) {
    return ((x + ((x >> 8) & 0x00ff00ff) + 0x00010001) >> 8) & 0x00ff00ff;
}

// One row of pixels from `dst`, the texture walked from (u, v) by (du, dv)
// in 16.16 texels a pixel. Blending as the software renderer does it: the
// source colour is tinted and weighted by its faded alpha, then either laid
// over the target (which keeps 1 - alpha of itself) or added to it and
// clamped. Two channels are worked at once, in 16-bit lanes.
#if defined(__SSE2__)
// x / 255 in each 16-bit lane (each at most 255 * 255), as div255Lanes.
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi16(1)),
                          8);
}

// The texels of a row's pixels four at a time, their addresses worked out
// side by side: inside the texture, each sample's whole texel coordinates
// fit 16 bits (`fits`), so (ty << 16 | tx) . (pitch, 1) is its address.
class FourTexels {
  public:
    static bool fits(const TexelSource& tex) { return tex.pitch < 32768 && tex.height < 32768; }
    FourTexels(const TexelSource& tex, std::int32_t u, std::int32_t v, std::int32_t du,
               std::int32_t dv)
        : texels_(tex.pixels),
          us_(lanes(u, du)),
          vs_(lanes(v, dv)),
          stepU_(_mm_set1_epi32(std::int32_t(std::uint32_t(du) * 4u))),
          stepV_(_mm_set1_epi32(std::int32_t(std::uint32_t(dv) * 4u))),
          weights_(_mm_set1_epi32((tex.pitch << 16) | 1)) {}
    __m128i next() {
        const __m128i at = _mm_madd_epi16(
            _mm_or_si128(_mm_and_si128(vs_, _mm_set1_epi32(std::int32_t(0xffff0000u))),
                         _mm_srli_epi32(us_, 16)),
            weights_);
        us_ = _mm_add_epi32(us_, stepU_);
        vs_ = _mm_add_epi32(vs_, stepV_);
        alignas(16) std::int32_t where[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(where), at);
        return _mm_set_epi32(std::int32_t(texels_[where[3]]), std::int32_t(texels_[where[2]]),
                             std::int32_t(texels_[where[1]]), std::int32_t(texels_[where[0]]));
    }

  private:
    static __m128i lanes(std::int32_t a, std::int32_t d) {
        const std::uint32_t ua = std::uint32_t(a), ud = std::uint32_t(d);
        return _mm_set_epi32(std::int32_t(ua + 3 * ud), std::int32_t(ua + 2 * ud),
                             std::int32_t(ua + ud), a);
    }
    const std::uint32_t* texels_;
    __m128i us_, vs_, stepU_, stepV_, weights_;
};

// (u, v) after `i` steps of (du, dv), as the steps themselves add up.
inline void advance(std::int32_t& u, std::int32_t& v, std::int32_t du, std::int32_t dv, int i) {
    u = std::int32_t(std::uint32_t(u) + std::uint32_t(i) * std::uint32_t(du));
    v = std::int32_t(std::uint32_t(v) + std::uint32_t(i) * std::uint32_t(dv));
}

// Four pixels at once, untinted: the same arithmetic as the loop below, in
// 16-bit lanes, two pixels a register. Returns how many pixels it drew.
template <SpanBlend kBlend, bool kClamp>
int spanFour(std::uint32_t* dst, int n, const TexelSource& tex, std::int32_t& u, std::int32_t& v,
             std::int32_t du, std::int32_t dv, const Tint& tint) {
    const int maxX = tex.width - 1, maxY = tex.height - 1;
    const __m128i zero = _mm_setzero_si128(), fade = _mm_set1_epi16(std::int16_t(tint.a));
    // The alpha lanes of two unpacked pixels.
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    int i = 0;
    auto drawFour = [&](const __m128i src) {
        // All clear: nothing to draw.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero)) == 0xffff) return;
        __m128i lo = _mm_unpacklo_epi8(src, zero), hi = _mm_unpackhi_epi8(src, zero);
        // Each pixel's alpha on its four lanes, faded.
        const __m128i alo = div255x8(_mm_mullo_epi16(
                          _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xff), 0xff), fade)),
                      ahi = div255x8(_mm_mullo_epi16(
                          _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xff), 0xff), fade));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(out);
        if constexpr (kBlend == SpanBlend::Blend) {
            // The source's alpha lane counts as 255, so it becomes the faded alpha.
            lo = _mm_or_si128(_mm_andnot_si128(alphaLanes, lo), alphaLanes);
            hi = _mm_or_si128(_mm_andnot_si128(alphaLanes, hi), alphaLanes);
            const __m128i full = _mm_set1_epi16(255);
            const __m128i rlo = _mm_add_epi16(
                div255x8(_mm_mullo_epi16(lo, alo)),
                div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo))));
            const __m128i rhi = _mm_add_epi16(
                div255x8(_mm_mullo_epi16(hi, ahi)),
                div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi))));
            _mm_storeu_si128(out, _mm_packus_epi16(rlo, rhi));
        } else {
            // Added and clamped, the target's alpha left as it was.
            const __m128i add =
                _mm_andnot_si128(_mm_set1_epi32(std::int32_t(0xff000000u)),
                                 _mm_packus_epi16(div255x8(_mm_mullo_epi16(lo, alo)),
                                                  div255x8(_mm_mullo_epi16(hi, ahi))));
            _mm_storeu_si128(out, _mm_adds_epu8(d, add));
        }
    };
    if (!kClamp && FourTexels::fits(tex)) {
        FourTexels texels(tex, u, v, du, dv);
        for (; i + 4 <= n; i += 4) drawFour(texels.next());
        advance(u, v, du, dv, i);
        return i;
    }
    for (; i + 4 <= n; i += 4) {
        std::uint32_t s[4];
        for (int k = 0; k < 4; ++k, u += du, v += dv) {
            int tx = u >> 16, ty = v >> 16;
            if constexpr (kClamp) {
                tx = std::clamp(tx, 0, maxX);
                ty = std::clamp(ty, 0, maxY);
            }
            s[k] = tex.pixels[ty * tex.pitch + tx];
        }
        drawFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
    }
    return i;
}
#endif

template <SpanBlend kBlend, bool kTinted, bool kClamp>
void span(std::uint32_t* dst, int n, const TexelSource& tex, std::int32_t u, std::int32_t v,
          std::int32_t du, std::int32_t dv, const Tint& tint) {
    const int maxX = tex.width - 1, maxY = tex.height - 1;
    int i = 0;
#if defined(__SSE2__)
    if constexpr (!kTinted) i = spanFour<kBlend, kClamp>(dst, n, tex, u, v, du, dv, tint);
#endif
    for (; i < n; ++i, u += du, v += dv) {
        int tx = u >> 16, ty = v >> 16;
        if constexpr (kClamp) {
            tx = std::clamp(tx, 0, maxX);
            ty = std::clamp(ty, 0, maxY);
        }
        std::uint32_t s = tex.pixels[ty * tex.pitch + tx];
        if (s < 0x01000000) continue;  // alpha 0
        const std::uint32_t a = div255Lanes((s >> 24) * tint.a);
        if (a == 0) continue;
        if constexpr (kTinted)
            s = (((s >> 16) & 255) * tint.r / 255) << 16 | (((s >> 8) & 255) * tint.g / 255) << 8 |
                ((s & 255) * tint.b / 255);
        const std::uint32_t d = dst[i];
        if constexpr (kBlend == SpanBlend::Blend) {
            // Alpha rides in the green word's upper lane as a source of 255.
            const std::uint32_t keep = 255 - a;
            const std::uint32_t rb =
                div255Lanes((s & 0x00ff00ff) * a) + div255Lanes((d & 0x00ff00ff) * keep);
            const std::uint32_t ga = div255Lanes((((s >> 8) & 0xff) | 0x00ff0000) * a) +
                                     div255Lanes(((d >> 8) & 0x00ff00ff) * keep);
            dst[i] = (ga << 8) | rb;
        } else {
            const std::uint32_t rb = (d & 0x00ff00ff) + div255Lanes((s & 0x00ff00ff) * a);
            const std::uint32_t g = ((d >> 8) & 0xff) + div255Lanes(((s >> 8) & 0xff) * a);
            // Lanes past 255 are clamped to it; the target's alpha stays.
            const std::uint32_t over = rb & 0x01000100;
            const std::uint32_t rbc = (rb | (over - (over >> 8))) & 0x00ff00ff;
            dst[i] = (d & 0xff000000) | rbc | (std::min<std::uint32_t>(g, 255) << 8);
        }
    }
}

// Added from premultiplied texels: each channel gains its premultiplied
// value faded, clamped; the target's alpha stays. A texel whose colour is
// wholly dark adds nothing.
template <bool kClamp>
void spanAddPremultiplied(std::uint32_t* dst, int n, const TexelSource& tex, std::int32_t u,
                          std::int32_t v, std::int32_t du, std::int32_t dv, const Tint& tint) {
    const int maxX = tex.width - 1, maxY = tex.height - 1;
    auto texel = [&](std::int32_t uu, std::int32_t vv) {
        int tx = uu >> 16, ty = vv >> 16;
        if constexpr (kClamp) {
            tx = std::clamp(tx, 0, maxX);
            ty = std::clamp(ty, 0, maxY);
        }
        return tex.pixels[ty * tex.pitch + tx];
    };
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), fade = _mm_set1_epi16(std::int16_t(tint.a));
    const __m128i colour = _mm_set1_epi32(0x00ffffff);
    // Every group is added, dark or not (a dark texel adds nothing): the row
    // is held to the lit disc, and tests on the texels cost more than they save.
    auto addFour = [&](__m128i texels) {
        const __m128i src = _mm_and_si128(texels, colour);
        const __m128i add =
            _mm_packus_epi16(div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), fade)),
                             div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), fade)));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(out, _mm_adds_epu8(_mm_loadu_si128(out), add));
    };
    if (!kClamp && FourTexels::fits(tex)) {
        FourTexels texels(tex, u, v, du, dv);
        for (; i + 4 <= n; i += 4) addFour(texels.next());
        advance(u, v, du, dv, i);
    }
    for (; i + 4 <= n; i += 4) {
        std::uint32_t s[4];
        for (int k = 0; k < 4; ++k, u += du, v += dv) s[k] = texel(u, v);
        addFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
    }
#endif
    for (; i < n; ++i, u += du, v += dv) {
        const std::uint32_t s = texel(u, v) & 0x00ffffff;
        if (s == 0) continue;
        const std::uint32_t d = dst[i];
        const std::uint32_t rb = (d & 0x00ff00ff) + div255Lanes((s & 0x00ff00ff) * tint.a);
        const std::uint32_t g = ((d >> 8) & 0xff) + div255Lanes(((s >> 8) & 0xff) * tint.a);
        const std::uint32_t over = rb & 0x01000100;
        const std::uint32_t rbc = (rb | (over - (over >> 8))) & 0x00ff00ff;
        dst[i] = (d & 0xff000000) | rbc | (std::min<std::uint32_t>(g, 255) << 8);
    }
}

using SpanFn = void (*)(std::uint32_t*, int, const TexelSource&, std::int32_t, std::int32_t,
                        std::int32_t, std::int32_t, const Tint&);

template <SpanBlend kBlend, bool kTinted>
SpanFn spanFor(bool clamp) {
    return clamp ? span<kBlend, kTinted, true> : span<kBlend, kTinted, false>;
}

SpanFn spanFor(SpanBlend blend, bool tinted, bool clamp) {
    if (blend == SpanBlend::Blend)
        return tinted ? spanFor<SpanBlend::Blend, true>(clamp)
                      : spanFor<SpanBlend::Blend, false>(clamp);
    return tinted ? spanFor<SpanBlend::Add, true>(clamp) : spanFor<SpanBlend::Add, false>(clamp);
}

std::int32_t fixed(float texels) {
    return static_cast<std::int32_t>(texels * 65536.0f + (texels >= 0 ? 0.5f : -0.5f));
}

// The smallest whole number not below x, held to [lo, hi]: without a call
// into the maths library, as this runs for every row.
int ceilWithin(float x, int lo, int hi) {
    if (!(x > float(lo))) return lo;
    if (x >= float(hi)) return hi;
    const int i = static_cast<int>(x);
    return i + (float(i) < x ? 1 : 0);
}

// An edge from `a` to `b` (a above b). Its crossings with the rows come from
// its two end points alone, so that both triangles sharing an edge find the
// very same ones.
struct Edge {
    SDL_FPoint a;
    float slope;
    Edge(const SDL_FPoint& from, const SDL_FPoint& to)
        : a(from), slope(to.y > from.y ? (to.x - from.x) / (to.y - from.y) : 0) {}
    float at(float y) const { return a.x + (y - a.y) * slope; }
};

bool above(const SDL_Vertex* a, const SDL_Vertex* b) {
    return a->position.y < b->position.y ||
           (a->position.y == b->position.y && a->position.x < b->position.x);
}

// Of a row of `count` pixels whose samples start at (u, v) from the texture's
// centre and step (du, dv) a pixel, those in [first, end) may sample within
// `radius` of the centre (with a texel and a pixel to spare for rounding and
// the walk's drift); false if none may.
bool litSpan(double u, double v, double du, double dv, double radius, int count, int& first,
             int& end) {
    const double r = radius + 1;
    // |(u, v) + t (du, dv)| <= r, for t in pixels along the row.
    const double a = du * du + dv * dv, b = u * du + v * dv, c = u * u + v * v - r * r;
    if (a == 0) return c <= 0;
    const double disc = b * b - a * c;
    if (disc < 0) return false;
    const double root = std::sqrt(disc);
    const double t0 = (-b - root) / a - 1, t1 = (-b + root) / a + 1;
    if (t1 < 0 || t0 >= count) return false;
    first = t0 > 0 ? static_cast<int>(t0) : 0;
    end = t1 < count - 1 ? static_cast<int>(t1) + 1 : count;
    return first < end;
}

// A convex polygon of `n` (3 or 4) vertices in order round it, its texture
// coordinate affine over all of it, filled row by row: each row from the two
// edges it crosses. Every edge is taken from its upper end point, so a polygon
// and its neighbour sharing an edge find the same crossings.
void fillPolygon(const PixelTarget& target, const TexelSource& tex, SpanBlend blend,
                 const SDL_Vertex* v, int n) {
    // The texture coordinate's gradient in texels per pixel, from the first three vertices.
    const SDL_FPoint o = v[0].position;
    const float ex1 = v[1].position.x - o.x, ey1 = v[1].position.y - o.y,
                ex2 = v[2].position.x - o.x, ey2 = v[2].position.y - o.y;
    const float det = ex1 * ey2 - ex2 * ey1;
    if (det == 0 || !std::isfinite(det)) return;
    const float tw = float(tex.width), th = float(tex.height);
    const float u0 = v[0].tex_coord.x * tw, v0 = v[0].tex_coord.y * th;
    const float du1 = v[1].tex_coord.x * tw - u0, dv1 = v[1].tex_coord.y * th - v0;
    const float du2 = v[2].tex_coord.x * tw - u0, dv2 = v[2].tex_coord.y * th - v0;
    const float dudx = (du1 * ey2 - du2 * ey1) / det, dudy = (du2 * ex1 - du1 * ex2) / det;
    const float dvdx = (dv1 * ey2 - dv2 * ey1) / det, dvdy = (dv2 * ex1 - dv1 * ex2) / det;

    const SDL_Color c = v[0].color;
    const Tint tint{c.r, c.g, c.b, c.a};
    if (tint.a == 0) return;
    SpanFn fill = spanFor(blend, !tint.white(), false),
           clamped = spanFor(blend, !tint.white(), true);
    TexelSource source = tex;
    if (blend == SpanBlend::Add && tint.white() && tex.premultiplied) {
        source.pixels = tex.premultiplied;
        fill = spanAddPremultiplied<false>;
        clamped = spanAddPremultiplied<true>;
    }
    // Texture coordinates past this cannot be held in 16.16.
    constexpr float kLimit = 30000;

    Edge edges[4] = {Edge({}, {}), Edge({}, {}), Edge({}, {}), Edge({}, {})};
    float lowerY[4];
    float top = v[0].position.y, bottom = top;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex* a = v + i;
        const SDL_Vertex* b = v + (i + 1) % n;
        if (above(b, a)) std::swap(a, b);
        edges[i] = Edge(a->position, b->position);
        lowerY[i] = b->position.y;
        top = std::min(top, a->position.y);
        bottom = std::max(bottom, b->position.y);
    }
    // Rows whose centre lies in [top, bottom); columns whose centre lies in [left, right).
    const int row0 = ceilWithin(top - 0.5f, 0, target.height);
    const int row1 = ceilWithin(bottom - 0.5f, 0, target.height);
    for (int row = row0; row < row1; ++row) {
        const float y = float(row) + 0.5f;
        float left = INFINITY, right = -INFINITY;
        for (int i = 0; i < n; ++i) {
            // Each edge holds the rows in [its upper end, its lower end).
            if (y < edges[i].a.y || !(y < lowerY[i])) continue;
            const float x = edges[i].at(y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (!(left <= right)) continue;
        const int col0 = ceilWithin(left - 0.5f, 0, target.width);
        const int col1 = ceilWithin(right - 0.5f, 0, target.width);
        if (col0 >= col1) continue;
        const float x = float(col0) + 0.5f;
        int count = col1 - col0;
        float u = u0 + dudx * (x - o.x) + dudy * (y - o.y);
        float tv = v0 + dvdx * (x - o.x) + dvdy * (y - o.y);
        float uEnd = u + dudx * float(count - 1), vEnd = tv + dvdx * float(count - 1);
        if (std::max({std::abs(u), std::abs(tv), std::abs(uEnd), std::abs(vEnd)}) > kLimit)
            continue;
        // The walk is affine: if both ends sample inside the texture, all of it
        // does, give or take the 16.16 steps' drift (under a sixteenth of a texel).
        constexpr float kDrift = 1.0f / 16;
        auto insideAt = [&](float uu, float vv) {
            return uu >= kDrift && vv >= kDrift && uu < tw - kDrift && vv < th - kDrift;
        };
        std::uint32_t* dst = target.pixels + row * target.pitch + col0;
        std::int32_t fu = fixed(u), fv = fixed(tv);
        const std::int32_t fdu = fixed(dudx), fdv = fixed(dvdx);
        if (tex.litRadius >= 0) {
            // Only the pixels whose samples may fall within the lit disc: the
            // same walk, started further on and ended sooner.
            int first = 0, end = count;
            if (!litSpan(u - tw / 2, tv - th / 2, dudx, dvdx, tex.litRadius, count, first, end))
                continue;
            dst += first;
            // As the walk's own steps add up (every value between lies in range).
            fu = std::int32_t(std::uint32_t(fu) + std::uint32_t(first) * std::uint32_t(fdu));
            fv = std::int32_t(std::uint32_t(fv) + std::uint32_t(first) * std::uint32_t(fdv));
            count = end - first;
            u += dudx * float(first);
            tv += dvdx * float(first);
            uEnd = u + dudx * float(count - 1);
            vEnd = tv + dvdx * float(count - 1);
        }
        if (count < 8192 && insideAt(u, tv) && insideAt(uEnd, vEnd)) {
            fill(dst, count, source, fu, fv, fdu, fdv, tint);
            continue;
        }
        // A row's end pixel centre may lie a hair from the polygon's edge, so
        // its sample falls just past the texture's: only the pixels at the ends
        // are clamped then, the same walk going on between them.
        constexpr int kEnd = 2;
        const int last = count - 1 - kEnd;
        if (count > 2 * kEnd && count < 8192 && insideAt(u + dudx * kEnd, tv + dvdx * kEnd) &&
            insideAt(u + dudx * float(last), tv + dvdx * float(last))) {
            clamped(dst, kEnd, source, fu, fv, fdu, fdv, tint);
            fill(dst + kEnd, count - 2 * kEnd, source, fu + kEnd * fdu, fv + kEnd * fdv, fdu, fdv,
                 tint);
            const int tail = count - kEnd;
            clamped(dst + tail, kEnd, source, fu + tail * fdu, fv + tail * fdv, fdu, fdv, tint);
            continue;
        }
        clamped(dst, count, source, fu, fv, fdu, fdv, tint);
    }
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    static_assert(sizeof(SDL_Vertex) == 20, "vertices compare as bytes: no padding");
    return std::memcmp(&a, &b, sizeof(SDL_Vertex)) == 0;
}

// Triangles (a, b, c) and (a, c, d) making one parallelogram, its texture
// mapped by one affine map (as a quad cut along its diagonal is): the quad
// a, b, c, d, filled in one pass over its rows instead of two.
bool isQuadPair(const SDL_Vertex* t) {
    if (!sameVertex(t[0], t[3]) || !sameVertex(t[2], t[4]) || !sameColour(t[0].color, t[5].color))
        return false;
    const SDL_Vertex &a = t[0], &b = t[1], &c = t[2], &d = t[5];
    constexpr float kPixels = 1.0f / 256, kTexture = 1.0f / 65536;
    return std::abs(a.position.x + c.position.x - b.position.x - d.position.x) < kPixels &&
           std::abs(a.position.y + c.position.y - b.position.y - d.position.y) < kPixels &&
           std::abs(a.tex_coord.x + c.tex_coord.x - b.tex_coord.x - d.tex_coord.x) < kTexture &&
           std::abs(a.tex_coord.y + c.tex_coord.y - b.tex_coord.y - d.tex_coord.y) < kTexture;
}

}  // namespace

std::vector<std::uint32_t> premultiply(const std::uint32_t* texels, int pitch, int w, int h) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t s = texels[static_cast<std::ptrdiff_t>(y) * pitch + x], a = s >> 24;
            auto ch = [&](int shift) { return (((s >> shift) & 255) * a + 127) / 255 << shift; };
            out[static_cast<std::size_t>(y) * pitch + x] =
                (s & 0xff000000) | ch(16) | ch(8) | ch(0);
        }
    return out;
}

float litRadius(const std::uint32_t* texels, int pitch, int w, int h) {
    double farthest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (texels[static_cast<std::ptrdiff_t>(y) * pitch + x] < 0x01000000) continue;
            // The texel's corner farthest from the centre (w / 2, h / 2).
            const double dx = std::max(std::abs(x - 0.5 * w), std::abs(x + 1 - 0.5 * w));
            const double dy = std::max(std::abs(y - 0.5 * h), std::abs(y + 1 - 0.5 * h));
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    return static_cast<float>(std::sqrt(farthest));
}

bool spanFillable(SDL_BlendMode blend, const SDL_Vertex* vertices, std::size_t count) {
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    if (count % 3 != 0) return false;
    for (std::size_t i = 0; i < count; i += 3)
        if (!sameColour(vertices[i].color, vertices[i + 1].color) ||
            !sameColour(vertices[i].color, vertices[i + 2].color))
            return false;
    return true;
}

void fillTriangles(const PixelTarget& target, const TexelSource& texture, SpanBlend blend,
                   const SDL_Vertex* vertices, std::size_t count) {
    std::size_t i = 0;
    while (i + 2 < count) {
        if (i + 5 < count && isQuadPair(vertices + i)) {
            const SDL_Vertex quad[4] = {vertices[i], vertices[i + 1], vertices[i + 2],
                                        vertices[i + 5]};
            fillPolygon(target, texture, blend, quad, 4);
            i += 6;
        } else {
            fillPolygon(target, texture, blend, vertices + i, 3);
            i += 3;
        }
    }
}

}  // namespace engine

namespace engine {

namespace {

constexpr int kLayerFactor = 2;

// Target pixels per texel, the smallest of the triangles', by area.
float magnification(const TexelSource& tex, const SDL_Vertex* v, std::size_t count) {
    float least = INFINITY;
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const SDL_Vertex* t = v + i;
        auto cross = [](float ax, float ay, float bx, float by) { return ax * by - ay * bx; };
        const float pixels =
            std::abs(cross(t[1].position.x - t[0].position.x, t[1].position.y - t[0].position.y,
                           t[2].position.x - t[0].position.x, t[2].position.y - t[0].position.y));
        const float texels = std::abs(cross((t[1].tex_coord.x - t[0].tex_coord.x) * tex.width,
                                            (t[1].tex_coord.y - t[0].tex_coord.y) * tex.height,
                                            (t[2].tex_coord.x - t[0].tex_coord.x) * tex.width,
                                            (t[2].tex_coord.y - t[0].tex_coord.y) * tex.height));
        if (texels > 0) least = std::min(least, pixels / texels);
    }
    return least;
}

// Premultiplied layer pixels laid over the target, each on a square of
// kLayerFactor target pixels; the target keeps 1 - alpha of itself.
void layOver(const PixelTarget& target, int x0, int y0, int x1, int y1,
             const std::vector<std::uint32_t>& layer, int layerWidth) {
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* src = layer.data() + ((y - y0) / kLayerFactor) * layerWidth;
        std::uint32_t* dst = target.pixels + y * target.pitch;
        int x = x0;
#if defined(__SSE2__)
        static_assert(kLayerFactor == 2, "two layer pixels on four target pixels");
        // Four target pixels at a time: two layer pixels, each twice.
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
        for (; x + 4 <= x1; x += 4) {
            const __m128i two =
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + (x - x0) / kLayerFactor));
            const __m128i l = _mm_unpacklo_epi32(two, two);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(l, zero)) == 0xffff) continue;
            __m128i* out = reinterpret_cast<__m128i*>(dst + x);
            const __m128i d = _mm_loadu_si128(out);
            const __m128i llo = _mm_unpacklo_epi8(l, zero), lhi = _mm_unpackhi_epi8(l, zero);
            const __m128i klo = _mm_sub_epi16(
                              full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(llo, 0xff), 0xff)),
                          khi = _mm_sub_epi16(
                              full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lhi, 0xff), 0xff));
            const __m128i rlo =
                _mm_add_epi16(llo, div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), klo)));
            const __m128i rhi =
                _mm_add_epi16(lhi, div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), khi)));
            _mm_storeu_si128(out, _mm_packus_epi16(rlo, rhi));
        }
#endif
        for (; x < x1; ++x) {
            const std::uint32_t l = src[(x - x0) / kLayerFactor];
            if (l == 0) continue;
            const std::uint32_t keep = 255 - (l >> 24), d = dst[x];
            const std::uint32_t rb = (l & 0x00ff00ff) + div255Lanes((d & 0x00ff00ff) * keep);
            const std::uint32_t ga =
                ((l >> 8) & 0x00ff00ff) + div255Lanes(((d >> 8) & 0x00ff00ff) * keep);
            dst[x] = (ga << 8) | rb;
        }
    }
}

}  // namespace

bool fillMagnifiedTriangles(const PixelTarget& target, const TexelSource& texture,
                            const SDL_Vertex* vertices, std::size_t count,
                            std::vector<SDL_Vertex>& scratch, std::vector<std::uint32_t>& layer) {
    constexpr float kEnough = float(kLayerFactor * kLayerFactor);
    if (count < 3 || !(magnification(texture, vertices, count) >= kEnough)) return false;
    float fx0 = INFINITY, fy0 = INFINITY, fx1 = -INFINITY, fy1 = -INFINITY;
    for (std::size_t i = 0; i < count; ++i) {
        fx0 = std::min(fx0, vertices[i].position.x);
        fy0 = std::min(fy0, vertices[i].position.y);
        fx1 = std::max(fx1, vertices[i].position.x);
        fy1 = std::max(fy1, vertices[i].position.y);
    }
    // The target pixels the triangles may touch, from an even corner so that
    // each layer pixel lies on whole target pixels.
    const int x0 = std::max(0, static_cast<int>(std::floor(fx0))) & ~(kLayerFactor - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(fy0))) & ~(kLayerFactor - 1);
    const int x1 = std::min(target.width, static_cast<int>(std::ceil(fx1)) + 1);
    const int y1 = std::min(target.height, static_cast<int>(std::ceil(fy1)) + 1);
    if (x0 >= x1 || y0 >= y1) return true;
    const int lw = (x1 - x0 + kLayerFactor - 1) / kLayerFactor,
              lh = (y1 - y0 + kLayerFactor - 1) / kLayerFactor;
    layer.assign(static_cast<std::size_t>(lw) * lh, 0);
    scratch.assign(vertices, vertices + count);
    for (auto& v : scratch)
        v.position = {(v.position.x - float(x0)) / kLayerFactor,
                      (v.position.y - float(y0)) / kLayerFactor};
    fillTriangles({layer.data(), lw, lw, lh}, texture, SpanBlend::Blend, scratch.data(), count);
    layOver(target, x0, y0, x1, y1, layer, lw);
    return true;
}

}  // namespace engine
