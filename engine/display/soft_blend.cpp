/*
 * Blends pictures and solid colours into 32-bit pixel rows on the CPU. The two entry points clip
 * to the target, then hand each row to an AVX2 routine where the processor has one and it is
 * allowed; that returns how many pixels it did, and the narrower routine takes the rest, four at a
 * time with SSE2 and then singly. Each width divides by 255 with the same truncation, so a pixel
 * comes out the same whichever handles it. Keep that when changing one of them, or seams appear
 * where a row passes from one to the next.
 */
#include "engine/display/soft_blend.h"

#include <algorithm>
#include <atomic>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
// Only says that the compiler can build the AVX2 functions, through their target attribute and
// without raising the instruction set of the whole file; whether they run is decided by wideRows.
#define PELLIMORE_WIDE_ROWS 1
#endif

namespace engine::softblend {

namespace {

// Relaxed order is enough: the flag guards no other data, and a row drawn either way has the same
// pixels.
std::atomic<bool> wideAllowed{true};

constexpr std::uint32_t div255(std::uint32_t x) {
    return x / 255;
}

std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                   bool hasAlpha) {
    // Without alpha the top byte is written as 0; the vector paths do the same with their `keep`
    // mask.
    return (hasAlpha ? a << 24 : 0u) | (r << 16) | (g << 8) | b;
}

// One source pixel over one target pixel, the alpha scaled by m.
std::uint32_t blendOne(std::uint32_t s, std::uint32_t d, std::uint32_t m, bool hasAlpha) {
    // For example source alpha 128 with m = 128 gives a = 16384 / 255 = 64 and inv = 191; a
    // channel of 200 over 100 becomes 50 + 74 = 124.
    const std::uint32_t a = div255((s >> 24) * m);
    const std::uint32_t inv = 255 - a;
    auto ch = [&](int shift) {
        // The first term is at most a and the second at most 255 - a, so their sum stays within
        // 255 and cannot carry into the neighbouring channel.
        const std::uint32_t sc = div255(((s >> shift) & 255) * a);
        return sc + div255(inv * ((d >> shift) & 255));
    };
    // Alpha adds `a` itself, not source alpha times `a`, which would scale it twice.
    return pack(a + div255(inv * (d >> 24)), ch(16), ch(8), ch(0), hasAlpha);
}

#if defined(__SSE2__)
// x / 255 for every 16-bit lane holding at most 255 * 255: exact.
inline __m128i div255x8(__m128i x) {
    // The high half of the product and the shift by 7 together make x * 0x8081 >> 23. At the top
    // of the range, 65025 gives 32640 >> 7 = 255 and 65024 gives 32639 >> 7 = 254.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two pixels widened to 16-bit lanes (B, G, R, A each).
inline __m128i blendTwo(__m128i s16, __m128i d16, __m128i m, __m128i alphaLanes) {
    // Copies each pixel's alpha, lane 3 of its four, over all four lanes, so that one multiply
    // scales every channel.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)),
                                    _MM_SHUFFLE(3, 3, 3, 3));
    // 255 * 255 = 65025 still fits an unsigned 16-bit lane, so the low half of the product is all
    // of it.
    a = div255x8(_mm_mullo_epi16(a, m));
    __m128i p = div255x8(_mm_mullo_epi16(s16, a));
    // The alpha lane was multiplied by `a` along with the colours; put plain `a` back there, as
    // blendOne does.
    p = _mm_or_si128(_mm_andnot_si128(alphaLanes, p), _mm_and_si128(alphaLanes, a));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(p, div255x8(_mm_mullo_epi16(d16, inv)));
}
#endif

void blendRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t m, bool hasAlpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i mv = _mm_set1_epi16(static_cast<short>(m));
    // The arguments run from the highest lane down, so the set lanes are 7 and 3: the alphas of
    // the two pixels.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Clearing the top byte is also why clear source pixels are skipped only on a target with
    // alpha: elsewhere the write still has to zero that byte.
    const __m128i keep = hasAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Wholly transparent source pixels leave the target as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alphaBytes), zero)) == 0xFFFF &&
            hasAlpha)
            continue;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo =
            blendTwo(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), mv, alphaLanes);
        const __m128i hi =
            blendTwo(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), mv, alphaLanes);
        // The sums never exceed 255, so the saturating pack only narrows them, and it rejoins the
        // halves in their first order.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
#endif
    // Does the last 0 to 3 pixels, or the whole row in a build without SSE2.
    for (; i < n; ++i) d[i] = blendOne(s[i], d[i], m, hasAlpha);
}

#if defined(PELLIMORE_WIDE_ROWS)
// The same arithmetic eight pixels at a time, for processors that have AVX2; the rest of a row
// goes the narrower way.
__attribute__((target("avx2"))) inline __m256i div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
}

__attribute__((target("avx2"))) inline __m256i blendFour(__m256i s16, __m256i d16, __m256i m,
                                                         __m256i alphaLanes) {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)),
                                       _MM_SHUFFLE(3, 3, 3, 3));
    a = div255x16(_mm256_mullo_epi16(a, m));
    __m256i p = div255x16(_mm256_mullo_epi16(s16, a));
    p = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, p), _mm256_and_si256(alphaLanes, a));
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(p, div255x16(_mm256_mullo_epi16(d16, inv)));
}

// Every source alpha 255: the scaled alpha is `m` itself for every pixel (255 * m / 255), so each
// channel, alpha included, is s * m / 255 + d * (255 - m) / 255, as in blendFour.
__attribute__((target("avx2"))) inline __m256i mixOpaque(__m256i s16, __m256i d16, __m256i m,
                                                         __m256i inv) {
    return _mm256_add_epi16(div255x16(_mm256_mullo_epi16(s16, m)),
                            div255x16(_mm256_mullo_epi16(d16, inv)));
}

// `Opaque`: every source pixel has alpha 255 (mixOpaque); else blendFour, passing over runs of
// eight wholly clear source pixels.
template <bool Opaque>
__attribute__((target("avx2"))) int blendRowWide(std::uint32_t* d, const std::uint32_t* s, int n,
                                                 std::uint32_t m, bool hasAlpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mv = _mm256_set1_epi16(static_cast<short>(m));
    // Used only by mixOpaque; blendFour works out its own from each pixel's alpha.
    const __m256i inv = _mm256_set1_epi16(static_cast<short>(255 - m));
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i keep = hasAlpha ? _mm256_set1_epi32(-1) : _mm256_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (!Opaque && hasAlpha &&
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaBytes), zero)) == -1)
            continue;
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        // These unpacks work within each 128-bit half: the low ones hold pixels 0, 1, 4, 5 and the
        // high ones 2, 3, 6, 7. The pack below works by halves too, which restores the order
        // without a permute.
        const __m256i sl = _mm256_unpacklo_epi8(sv, zero), dl = _mm256_unpacklo_epi8(dv, zero);
        const __m256i sh = _mm256_unpackhi_epi8(sv, zero), dh = _mm256_unpackhi_epi8(dv, zero);
        const __m256i lo = Opaque ? mixOpaque(sl, dl, mv, inv) : blendFour(sl, dl, mv, alphaLanes);
        const __m256i hi = Opaque ? mixOpaque(sh, dh, mv, inv) : blendFour(sh, dh, mv, alphaLanes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep));
    }
    // A multiple of eight: for n = 21 this is 16, and blendRow does the other five as four and
    // one.
    return i;
}

// Sets each channel to d * inv / 255 + add, with `add` in the order blue, green, red, alpha.
// Returns the pixels done, leaving fewer than eight to fillRow.
__attribute__((target("avx2"))) int fillRowWide(std::uint32_t* d, int n, std::uint32_t inv,
                                                const std::uint32_t add[4], bool hasAlpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i iv = _mm256_set1_epi16(static_cast<short>(inv));
    const __m256i av = _mm256_set_epi16(
        static_cast<short>(add[3]), static_cast<short>(add[2]), static_cast<short>(add[1]),
        static_cast<short>(add[0]), static_cast<short>(add[3]), static_cast<short>(add[2]),
        static_cast<short>(add[1]), static_cast<short>(add[0]), static_cast<short>(add[3]),
        static_cast<short>(add[2]), static_cast<short>(add[1]), static_cast<short>(add[0]),
        static_cast<short>(add[3]), static_cast<short>(add[2]), static_cast<short>(add[1]),
        static_cast<short>(add[0]));
    const __m256i keep = hasAlpha ? _mm256_set1_epi32(-1) : _mm256_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i lo =
            _mm256_add_epi16(div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), iv)), av);
        const __m256i hi =
            _mm256_add_epi16(div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), iv)), av);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep));
    }
    return i;
}

// The processor is asked once and the answer kept, while the flag is read on each call. Calling an
// AVX2 function without this check would stop on an illegal instruction where the processor lacks
// them.
bool wideRows() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && wideAllowed.load(std::memory_order_relaxed);
}
#endif

// Needs each `add` to be at most 255 - inv, as blendFill makes them; a larger one could carry into
// the next channel in the single-pixel loop, where the vector loop would saturate.
void fillRow(std::uint32_t* d, int n, std::uint32_t inv, const std::uint32_t add[4],
             bool hasAlpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i iv = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i av = _mm_set_epi16(static_cast<short>(add[3]), static_cast<short>(add[2]),
                                     static_cast<short>(add[1]), static_cast<short>(add[0]),
                                     static_cast<short>(add[3]), static_cast<short>(add[2]),
                                     static_cast<short>(add[1]), static_cast<short>(add[0]));
    const __m128i keep = hasAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo =
            _mm_add_epi16(div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), iv)), av);
        const __m128i hi =
            _mm_add_epi16(div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), iv)), av);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t p = d[i];
        auto ch = [&](int shift, std::uint32_t plus) {
            return div255(inv * ((p >> shift) & 255)) + plus;
        };
        d[i] = pack(ch(24, add[3]), ch(16, add[2]), ch(8, add[1]), ch(0, add[0]), hasAlpha);
    }
}

}  // namespace

// Can hold the AVX2 rows back but not force them on a processor without them. A change made while
// drawing takes effect from a later row.
void allowWideRows(bool allowed) {
    wideAllowed.store(allowed, std::memory_order_relaxed);
}

// Both formats keep red, green and blue at bits 16, 8 and 0, which the routines here rely on. A
// null surface, or one without pixels, gives false.
bool supports(const SDL_Surface* surface) {
    return surface && surface->pixels &&
           (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
            surface->format->format == SDL_PIXELFORMAT_RGB888);
}

// Checks nothing, so ask supports first. The target only points at the surface's pixels, which
// must outlive it; the pitch is in bytes.
Target targetOf(SDL_Surface* surface) {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h,
            surface->format->format == SDL_PIXELFORMAT_ARGB8888};
}

// Set `opaque` only when every source alpha is 255: the wide path then ignores the source alpha,
// while the rest of the row still reads it.
void blendPicture(const Target& t, int dstX, int dstY, const std::uint32_t* src, int srcPitch,
                  int w, int h, std::uint8_t alpha, bool opaque) {
    // What is cut off at the left or top is skipped in the source too: dstX = -3 and w = 10 on a
    // target 5 wide give columns 0 to 4, read from source column 3 on.
    const int x0 = std::max(dstX, 0), y0 = std::max(dstY, 0);
    const int x1 = std::min(dstX + w, t.width), y1 = std::min(dstY + h, t.height);
    if (x1 <= x0 || y1 <= y0 || alpha == 0) return;
    for (int y = y0; y < y1; ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(
                            reinterpret_cast<const std::uint8_t*>(src) + (y - dstY) * srcPitch) +
                        (x0 - dstX);
        auto* d = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(t.pixels) +
                                                   y * t.pitch) +
                  x0;
        // Stays 0 when the wide path is not taken, and blendRow then does the whole row.
        int done = 0;
#if defined(PELLIMORE_WIDE_ROWS)
        if (wideRows())
            done = opaque ? blendRowWide<true>(d, s, x1 - x0, alpha, t.hasAlpha)
                          : blendRowWide<false>(d, s, x1 - x0, alpha, t.hasAlpha);
#endif
        blendRow(d + done, s + done, x1 - x0 - done, alpha, t.hasAlpha);
    }
}

void blendFill(const Target& t, const SDL_Rect& rect, SDL_Color c) {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.w, t.width), y1 = std::min(rect.y + rect.h, t.height);
    if (x1 <= x0 || y1 <= y0) return;
    // The colour premultiplied by its alpha, added to the target scaled by 1 - alpha.
    const std::uint32_t a = c.a, inv = 255 - a;
    // Colour (200, 100, 0) at alpha 128 adds red 100, green 50, blue 0, with inv = 127; a target
    // red of 60 becomes 29 + 100 = 129. Worked out once, as it is the same for each pixel.
    const std::uint32_t add[4] = {div255(c.b * a), div255(c.g * a), div255(c.r * a), a};
    for (int y = y0; y < y1; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(t.pixels) +
                                                   y * t.pitch) +
                  x0;
        int done = 0;
#if defined(PELLIMORE_WIDE_ROWS)
        if (wideRows()) done = fillRowWide(d, x1 - x0, inv, add, t.hasAlpha);
#endif
        fillRow(d + done, x1 - x0 - done, inv, add, t.hasAlpha);
    }
}

}  // namespace engine::softblend
