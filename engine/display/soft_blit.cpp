#include "engine/display/soft_blit.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/core/side_by_side.h"
#include "engine/display/pixel_runs.h"
#include "engine/display/span_fill.h"
#include "engine/display/texture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::softblit {

namespace {

// Copies beyond this many bytes are made for one draw only: a screen full of
// stretched pictures drawn once (a still scene) holds no memory for it.
constexpr std::size_t kMaxHeldBytes = std::size_t(8) << 20;
// Alpha runs are a few bytes a row: this holds those of a few hundred pictures.
constexpr std::size_t kMaxRunBytes = std::size_t(2) << 20;
// Premultiplied texels are kept for additive particles' textures, a few small ones.
constexpr std::size_t kMaxPremultipliedBytes = std::size_t(1) << 20;
// Lit radii are one number a texture: those of the particles' textures and turned pictures.
constexpr std::size_t kMaxRadii = 64;

// The renderer's mix of one pixel: each channel s * a / 256 + d * (255 - a) / 256,
// both truncated, the alpha channel's source counting as 255.
inline std::uint32_t mixOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t keep = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((s >> shift) & 255) * a >> 8) + (((d >> shift) & 255) * keep >> 8)) << shift;
    return out | (((255 * a >> 8) + ((d >> 24) * keep >> 8)) << 24);
}

void mixRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    // In each pixel's four 16-bit lanes: the alpha lane's source factor is 255.
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i invert = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_srli_epi32(sv, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
        const int clearBits = _mm_movemask_epi8(clear), opaqueBits = _mm_movemask_epi8(opaque);
        if (clearBits == 0xffff) continue;
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        if (opaqueBits == 0xffff) {
            _mm_storeu_si128(out, sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(out);
        auto mixTwo = [&](__m128i s16, __m128i d16) {
            const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
            const __m128i sf = _mm_or_si128(a16, alphaLane), df = _mm_xor_si128(a16, invert);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, sf), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d16, df), 8));
        };
        __m128i mixed =
            _mm_packus_epi16(mixTwo(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero)),
                             mixTwo(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero)));
        // Clear pixels keep the target, opaque ones are copied.
        mixed = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), mixed),
                             _mm_or_si128(_mm_and_si128(clear, dv), _mm_and_si128(opaque, sv)));
        _mm_storeu_si128(out, mixed);
    }
#endif
    for (; i < n; ++i) d[i] = mixOne(s[i], d[i]);
}

}  // namespace

AlphaRuns AlphaRuns::of(const std::uint32_t* pixels, int pitch, int w, int h) {
    // Clear or opaque stretches shorter than this stay in the mixed runs.
    constexpr int kShortest = 8;
    AlphaRuns out;
    out.rowStart.reserve(static_cast<std::size_t>(h) + 1);
    for (int y = 0; y < h; ++y) {
        out.rowStart.push_back(static_cast<std::uint32_t>(out.runs.size()));
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        auto kindAt = [&](int x) {
            const std::uint32_t a = row[x] >> 24;
            return a == 0 ? Kind::Clear : a == 255 ? Kind::Opaque : Kind::Mixed;
        };
        auto add = [&](int x0, int x1, Kind kind) {
            if (x1 - x0 < kShortest) kind = Kind::Mixed;
            const std::size_t first = out.rowStart.back();
            if (out.runs.size() > first && out.runs.back().kind == kind)
                out.runs.back().x1 = x1;
            else
                out.runs.push_back({x0, x1, kind});
        };
        int start = 0;
        for (int x = 1; x <= w; ++x)
            if (x == w || kindAt(x) != kindAt(start)) {
                add(start, x, kindAt(start));
                start = x;
            }
    }
    out.rowStart.push_back(static_cast<std::uint32_t>(out.runs.size()));
    out.runs.shrink_to_fit();  // kept for the texture's life: no room to grow
    return out;
}

std::size_t AlphaRuns::bytes() const {
    return rowStart.size() * sizeof(std::uint32_t) + runs.size() * sizeof(Run);
}

void blendPixelAlpha(const softblend::Target& t, int dstX, int dstY, const std::uint32_t* src,
                     int srcPitch, int w, int h, const AlphaRuns* runs, int runX, int runY) {
    const int x0 = std::max(dstX, 0), y0 = std::max(dstY, 0);
    const int x1 = std::min(dstX + w, t.width), y1 = std::min(dstY + h, t.height);
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y) {
        // The picture's row from its first column, the target's from column 0.
        const auto* s = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(src) +
            static_cast<std::ptrdiff_t>(y - dstY) * srcPitch);
        auto* d = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(t.pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * t.pitch);
        if (!runs) {
            mixRow(d + x0, s + (x0 - dstX), x1 - x0);
            continue;
        }
        // The row's runs, moved from the picture's columns to the target's.
        const int shift = dstX - runX;
        const std::size_t row = static_cast<std::size_t>(runY + y - dstY);
        for (std::uint32_t k = runs->rowStart[row]; k < runs->rowStart[row + 1]; ++k) {
            const AlphaRuns::Run& r = runs->runs[k];
            const int a = std::max(r.x0 + shift, x0), b = std::min(r.x1 + shift, x1);
            if (a >= b || r.kind == AlphaRuns::Kind::Clear) continue;
            if (r.kind == AlphaRuns::Kind::Opaque)
                std::memcpy(d + a, s + (a - dstX), static_cast<std::size_t>(b - a) * 4);
            else
                mixRow(d + a, s + (a - dstX), b - a);
        }
    }
}

namespace {

// The faded draw: the pixels between long clear runs are unpacked into one row and blended in
// one go, as the texture's draw blends a row. Clear pixels leave a target with alpha as it is;
// one without has its alpha byte cleared by the faded blend, as the renderer does, so there
// nothing is passed over.
void blendRunsFaded(const softblend::Target& t, int dstX, int y0, int y1, int dstY,
                    const PixelRuns& runs, const SDL_Rect& part, int from, int to,
                    std::uint8_t alpha) {
    constexpr int kPassedOver = 16;
    thread_local std::vector<std::uint32_t> row;
    row.resize(static_cast<std::size_t>(to - from));
    for (int y = y0; y < y1; ++y) {
        int spanFrom = -1, spanTo = -1;
        auto flush = [&] {
            if (spanFrom < 0) return;
            softblend::blendPicture(t, dstX + (spanFrom - part.x), y,
                                    row.data() + (spanFrom - from), 0, spanTo - spanFrom, 1, alpha,
                                    false);
            spanFrom = -1;
        };
        runs.forEachStretch(part.y + (y - dstY), from, to, [&](const PixelRuns::Stretch& s) {
            if (s.run && (*s.pixels >> 24) == 0 && t.hasAlpha && s.to - s.from >= kPassedOver) {
                flush();
                return;
            }
            std::uint32_t* out = row.data() + (s.from - from);
            if (s.run)
                std::fill_n(out, s.to - s.from, *s.pixels);
            else
                std::memcpy(out, s.pixels, static_cast<std::size_t>(s.to - s.from) * 4);
            if (spanFrom < 0) spanFrom = s.from;
            spanTo = s.to;
        });
        flush();
    }
}

}  // namespace

void blendRuns(const softblend::Target& t, int dstX, int dstY, const PixelRuns& runs,
               const SDL_Rect& part, std::uint8_t alpha) {
    if (alpha == 0) return;
    // The target's columns and rows the part covers, and the picture's columns they show.
    const int x0 = std::max(dstX, 0), y0 = std::max(dstY, 0);
    const int x1 = std::min(dstX + part.w, t.width), y1 = std::min(dstY + part.h, t.height);
    if (x1 <= x0 || y1 <= y0) return;
    const int from = part.x + (x0 - dstX), to = part.x + (x1 - dstX);
    if (alpha != 255) return blendRunsFaded(t, dstX, y0, y1, dstY, runs, part, from, to, alpha);
    // At full alpha: clear runs are passed over, opaque ones filled, opaque pixels held as they
    // are copied, the rest mixed; a run's one pixel repeated for the mix.
    constexpr int kSpan = 64;
    std::uint32_t same[kSpan];
    for (int y = y0; y < y1; ++y) {
        auto* target = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(t.pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * t.pitch);
        runs.forEachStretch(part.y + (y - dstY), from, to, [&](const PixelRuns::Stretch& s) {
            std::uint32_t* d = target + (dstX + (s.from - part.x));
            const int n = s.to - s.from;
            const std::uint32_t p = *s.pixels, pa = p >> 24;
            if (s.opaque) {
                std::memcpy(d, s.pixels, static_cast<std::size_t>(n) * 4);
            } else if (!s.run) {
                mixRow(d, s.pixels, n);
            } else if (pa == 255) {
                std::fill_n(d, n, p);
            } else if (pa != 0) {
                std::fill_n(same, std::min(kSpan, n), p);
                for (int c = 0; c < n; c += kSpan) mixRow(d + c, same, std::min(kSpan, n - c));
            }
        });
    }
}

void copyPixels(const softblend::Target& t, int dstX, int dstY, const std::uint32_t* src,
                int srcPitch, int w, int h, const SDL_Rect& within) {
    const int x0 = std::max({dstX, within.x, 0}), y0 = std::max({dstY, within.y, 0});
    const int x1 = std::min({dstX + w, within.x + within.w, t.width});
    const int y1 = std::min({dstY + h, within.y + within.h, t.height});
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y)
        std::memcpy(reinterpret_cast<std::uint8_t*>(t.pixels) +
                        static_cast<std::ptrdiff_t>(y) * t.pitch + std::ptrdiff_t(x0) * 4,
                    reinterpret_cast<const std::uint8_t*>(src) +
                        static_cast<std::ptrdiff_t>(y - dstY) * srcPitch +
                        std::ptrdiff_t(x0 - dstX) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
}

const std::uint32_t* StretchCache::premultipliedOf(std::uint64_t serial,
                                                   const std::uint32_t* texels, int pitch, int w,
                                                   int h) {
    auto found = std::find_if(premultiplied_.begin(), premultiplied_.end(),
                              [&](const Premultiplied& p) { return p.serial == serial; });
    if (found != premultiplied_.end()) {
        found->used = true;
        std::rotate(found, found + 1, premultiplied_.end());
    } else {
        std::vector<std::uint32_t> made = premultiply(texels, pitch, w, h);
        premultiplied_.push_back({serial, std::move(made), true});
        ++premultipliedMade_;
        // Over the budget, what this replay has not drawn goes, the oldest first. What it draws
        // stays however big: dropped, it would be made again in every replay.
        std::size_t held = 0;
        for (const Premultiplied& p : premultiplied_) held += p.texels.size() * 4;
        for (auto it = premultiplied_.begin();
             it != premultiplied_.end() && held > kMaxPremultipliedBytes;) {
            if (it->used) {
                ++it;
                continue;
            }
            held -= it->texels.size() * 4;
            it = premultiplied_.erase(it);
        }
    }
    return premultiplied_.back().texels.data();
}

float StretchCache::litRadiusOf(std::uint64_t serial, const std::uint32_t* texels, int pitch, int w,
                                int h) {
    auto found = std::find_if(radii_.begin(), radii_.end(),
                              [&](const Radius& r) { return r.serial == serial; });
    if (found != radii_.end()) {
        std::rotate(found, found + 1, radii_.end());
    } else {
        if (radii_.size() >= kMaxRadii) radii_.erase(radii_.begin());
        radii_.push_back({serial, litRadius(texels, pitch, w, h)});
    }
    return radii_.back().radius;
}

const AlphaRuns& StretchCache::runsOf(std::uint64_t serial, const std::uint32_t* texels, int pitch,
                                      int w, int h) {
    ++runsClock_;
    for (Runs& r : runs_)
        if (r.serial == serial) {
            r.lastUsed = runsClock_;
            return r.runs;
        }
    // Within the budget, the runs used longest ago go first.
    std::size_t held = 0;
    for (const Runs& r : runs_) held += r.runs.bytes();
    while (held > kMaxRunBytes && !runs_.empty()) {
        auto oldest =
            std::min_element(runs_.begin(), runs_.end(),
                             [](const Runs& a, const Runs& b) { return a.lastUsed < b.lastUsed; });
        held -= oldest->runs.bytes();
        runs_.erase(oldest);
    }
    runs_.push_back({serial, AlphaRuns::of(texels, pitch, w, h), runsClock_});
    return runs_.back().runs;
}

namespace {

// The renderer's own linear stretch of `source` into `w` x `h` pixels, so the copy holds the very
// pixels it would blend. The surfaces around the pixels are made and freed one thread at a time
// (SDL keeps their pixel formats in one shared list); the stretches run side by side.
bool stretchInto(const SourceRect& source, std::uint32_t* pixels, int w, int h) {
    static std::mutex surfaces;
    SDL_Surface *from, *to;
    {
        std::lock_guard lock(surfaces);
        from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(source.texels),
                                                  source.textureWidth, source.textureHeight, 32,
                                                  source.texelPitch * 4, SDL_PIXELFORMAT_ARGB8888);
        to = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    }
    const bool made = from && to && SDL_SoftStretchLinear(from, &source.rect, to, nullptr) == 0;
    std::lock_guard lock(surfaces);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return made;
}

}  // namespace

bool StretchCache::Entry::isCopyOf(const SourceRect& source, int width, int height) const {
    return serial == source.serial && w == width && h == height &&
           SDL_RectEquals(&rect, &source.rect);
}

StretchCache::Entry* StretchCache::find(const SourceRect& source, int w, int h) {
    for (Entry& e : entries_)
        if (e.isCopyOf(source, w, h)) return &e;
    return nullptr;
}

const std::uint32_t* StretchCache::stretched(const SourceRect& source, int w, int h, int& pitch,
                                             const AlphaRuns** runs) {
    pitch = w;
    if (Entry* e = find(source, w, h)) {
        e->used = true;
        if (runs) *runs = runsOfCopy(*e);
        return e->pixels.data();
    }
    if (w <= 0 || h <= 0 || !source.texels) return nullptr;
    Entry e{source.serial,
            source.rect,
            w,
            h,
            std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h),
            {},
            true};
    if (!stretchInto(source, e.pixels.data(), w, h)) return nullptr;
    ++stretchedWhenDrawn_;
    // Over the budget, the copy serves this draw and goes at the end of the replay.
    e.used = bytesHeld() + e.pixels.size() * 4 <= kMaxHeldBytes;
    entries_.push_back(std::move(e));
    // A copy drawn once (a picture growing frame by frame) is blended without runs.
    if (runs) *runs = nullptr;
    return entries_.back().pixels.data();
}

void StretchCache::makeAhead(const std::vector<Wanted>& wanted) {
    std::vector<Entry> made;
    std::vector<const SourceRect*> sources;
    std::size_t held = bytesHeld();
    for (const Wanted& want : wanted) {
        const bool madeNow = std::any_of(made.begin(), made.end(), [&](const Entry& e) {
            return e.isCopyOf(want.source, want.w, want.h);
        });
        if (want.w <= 0 || want.h <= 0 || !want.source.texels || madeNow ||
            find(want.source, want.w, want.h))
            continue;
        const std::size_t bytes = static_cast<std::size_t>(want.w) * want.h * 4;
        if (held + bytes > kMaxHeldBytes) continue;
        held += bytes;
        // Kept through the end of one replay that does not draw it.
        made.push_back({want.source.serial, want.source.rect, want.w, want.h, {}, {}, true});
        sources.push_back(&want.source);
    }
    std::vector<char> done(made.size(), 0);
    // The biggest first, so that none starts last and keeps the rest waiting.
    std::vector<std::size_t> order(made.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return made[a].w * made[a].h > made[b].w * made[b].h;
    });
    // Each copy's memory is first touched on the thread that stretches into it.
    SideBySide(order.size(), [&](std::size_t k) {
        const std::size_t i = order[k];
        Entry& e = made[i];
        e.pixels.resize(static_cast<std::size_t>(e.w) * e.h);
        done[i] = stretchInto(*sources[i], e.pixels.data(), e.w, e.h);
    }).finish();
    for (std::size_t i = 0; i < made.size(); ++i)
        if (done[i]) entries_.push_back(std::move(made[i]));
}

const AlphaRuns* StretchCache::runsOfCopy(Entry& e) {
    // Worked out at the first draw again that wants them (a faded draw does not).
    if (e.runs.rowStart.empty()) e.runs = AlphaRuns::of(e.pixels.data(), e.w, e.w, e.h);
    return &e.runs;
}

void StretchCache::endFrame() {
    std::erase_if(entries_, [](const Entry& e) { return !e.used; });
    for (Entry& e : entries_) e.used = false;
    for (Premultiplied& p : premultiplied_) p.used = false;
    // What was worked out for textures that are gone (a left scene's) goes with them, rather than
    // waiting for the budget to push it out.
    if (const std::uint64_t ended = Texture::serialsEnded(); ended != endedSeen_) {
        endedSeen_ = ended;
        auto gone = [](const auto& kept) { return !Texture::isLive(kept.serial); };
        std::erase_if(runs_, gone);
        std::erase_if(premultiplied_, gone);
        std::erase_if(radii_, gone);
    }
}

std::size_t StretchCache::bytesHeld() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.pixels.size() * 4;
    return n;
}

}  // namespace engine::softblit
