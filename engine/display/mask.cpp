/*
 * Turns pictures into one coverage byte per pixel and multiplies that coverage into the alpha of
 * ARGB surfaces. PNG files missing from the image cache are decoded by libpng, side by side when
 * there are several, and handed to the cache once the threads have joined; a surface already in
 * memory goes through the same luminance formula. Point lookup and whole-region composing share
 * one mapping from local box to mask, anchored at the mask's centre, and both treat what lies
 * outside the mask as hidden.
 */
#include "engine/display/mask.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/display/image_cache.h"

namespace engine {

namespace {

// The weights sum to 256, so white gives (65280 + 128) >> 8 = 255 and coverage can reach full.
// Alpha is then scaled in with rounding: white at alpha 128 gives (32640 + 127) / 255 = 128.
std::uint8_t coverageOf(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t lum = (r * 77 + g * 150 + b * 29 + 128) >> 8;
    return static_cast<std::uint8_t>((lum * a + 127) / 255);
}

// Decodes a PNG file into straight RGBA bytes. libpng's simplified reader
// keeps no shared state, so several files may be read at once. Returns the
// error text, empty on success.
std::string readRgba(const std::filesystem::path& path, int& width, int& height,
                     std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str())) return image.message;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is why loadAll passes width * 4 as the
    // stride to setPixels.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        std::string error = image.message;
        png_image_free(&image);
        return error;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return {};
}

}  // namespace

std::shared_ptr<Mask> Mask::load(Runtime& runtime, const std::string& file) {
    return loadAll(runtime, {file}).front();
}

// The cache and the path lookup are used on the calling thread alone, before the workers start and
// after they end; the workers touch just their own job and its mask.
std::vector<std::shared_ptr<Mask>> Mask::loadAll(Runtime& runtime,
                                                 const std::vector<std::string>& files) {
    ImageCache& cache = runtime.images();
    std::vector<std::shared_ptr<Mask>> masks(files.size());
    struct Job {
        std::size_t index;
        std::filesystem::path path;
        std::string error;
    };
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        masks[i] = cache.cachedMask(files[i]);
        if (masks[i]) continue;
        // Resolving here lets a missing file throw before a thread has been started.
        jobs.push_back({i, cache.paths().resolve(files[i]), {}});  // throws for a missing file
        masks[i] = std::shared_ptr<Mask>(new Mask());
        masks[i]->file_ = files[i];
    }
    // Each fetch_add hands out a job index once, so no two threads write the same mask or error
    // text and no lock is needed. Neither vector may be resized while the workers run.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // One buffer per thread, reused from file to file.
        std::vector<std::uint8_t> rgba;
        for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            int w = 0, h = 0;
            // A decoding failure is kept as text and thrown later on the calling thread, because
            // an exception leaving a thread's function would end the program.
            jobs[j].error = readRgba(jobs[j].path, w, h, rgba);
            if (jobs[j].error.empty())
                masks[jobs[j].index]->setPixels(w, h, rgba.data(), static_cast<std::size_t>(w) * 4);
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. Three jobs on sixteen cores give
    // three threads: two in the pool and the caller itself. With no jobs, work() returns at once.
    const std::size_t threads =
        std::min<std::size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    if (threads > 1) {
        // The pool's destructor joins at the end of this block, so the results are complete before
        // the loop below reads them.
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
    } else {
        work();
    }
    // Goes in the order asked for and throws at the first failure: masks before it are already
    // cached, those after it are not.
    for (const Job& job : jobs) {
        if (!job.error.empty())
            throw AssetError(files[job.index],
                             "cannot decode mask \"" + job.path.string() + "\": " + job.error);
        cache.keepMask(files[job.index], masks[job.index]);
    }
    return masks;
}

void Mask::setPixels(int width, int height, const std::uint8_t* rgba, std::size_t stride) {
    width_ = width;
    height_ = height;
    coverage_.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = rgba + y * stride;
        std::uint8_t* out = coverage_.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, p += 4) out[x] = coverageOf(p[0], p[1], p[2], p[3]);
    }
}

std::shared_ptr<Mask> Mask::fromSurface(SDL_Surface* surface, std::string file) {
    SurfacePtr converted;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // `converted` owns the copy that `surface` points to from here on, so it has to outlive
        // the pixel loop.
        converted.reset(toArgbSurface(surface));
        surface = converted.get();
    }
    auto mask = std::shared_ptr<Mask>(new Mask());
    mask->file_ = std::move(file);
    mask->width_ = surface->w;
    mask->height_ = surface->h;
    mask->coverage_.resize(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped in bytes by the pitch, which may be larger than width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t p = row[x];
            mask->coverage_[static_cast<std::size_t>(y) * surface->w + x] =
                coverageOf((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24);
        }
    }
    return mask;
}

std::uint8_t Mask::coverage(int px, int py) const {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return 0;
    return coverage_[static_cast<std::size_t>(py) * width_ + px];
}

// Maps the box point back into the mask. With a box 100 wide, a mask 50 wide, offset 10 and scale
// 2, the centre is at 60, so box x 10 gives (10 - 60) / 2 + 25 = 0, the mask's first column.
std::uint8_t maskCoverageAt(const Mask& mask, const MaskPlacement& placement, float boxWidth,
                            float boxHeight, float boxX, float boxY) {
    if (placement.scaleX == 0 || placement.scaleY == 0) return 0;
    const float cx = boxWidth / 2 + placement.offsetX;
    const float cy = boxHeight / 2 + placement.offsetY;
    const float mx = (boxX - cx) / placement.scaleX + mask.width() / 2.0f;
    const float my = (boxY - cy) / placement.scaleY + mask.height() / 2.0f;
    // floor, not a plain cast: -0.4 would truncate to 0 and show the edge column, while floor
    // gives -1, which is outside.
    return mask.coverage(static_cast<int>(std::floor(mx)), static_cast<int>(std::floor(my)));
}

namespace {
// Mask pixel index for each output column (or row): the mapping is axis-aligned,
// so one lookup table per axis replaces per-pixel arithmetic.
void maskIndices(std::vector<int>& out, int count, float dest, float step, float boxSize,
                 float offset, float scale, int maskSize) {
    out.resize(static_cast<std::size_t>(count));
    const float centre = boxSize / 2 + offset;
    for (int i = 0; i < count; ++i) {
        // Samples at the middle of each output pixel.
        const float b = dest + (i + 0.5f) * step;
        // A zero scale gives index -1 throughout, hiding everything without a division by zero.
        const float m = scale == 0 ? -1.0f : (b - centre) / scale + maskSize / 2.0f;
        const int k = static_cast<int>(std::floor(m));
        out[static_cast<std::size_t>(i)] = k >= 0 && k < maskSize ? k : -1;
    }
}
}  // namespace

SurfacePtr composeMasked(SDL_Surface* src, const SDL_Rect& srcRect, const Mask& mask,
                         const MaskPlacement& placement, float boxWidth, float boxHeight,
                         float destX, float destY, float destW, float destH) {
    // An empty region still gets a 1 x 1 surface, which composeMaskedInto leaves unwritten.
    SurfacePtr out(makeArgbSurface(std::max(1, srcRect.w), std::max(1, srcRect.h)));
    composeMaskedInto(out.get(), src, srcRect, mask, placement, boxWidth, boxHeight, destX, destY,
                      destW, destH);
    return out;
}

// Both surfaces are accessed as 32-bit ARGB words without a check, and `srcRect` must lie inside
// `src`; output starts at the top left of `out`.
void composeMaskedInto(SDL_Surface* out, SDL_Surface* src, const SDL_Rect& srcRect,
                       const Mask& mask, const MaskPlacement& placement, float boxWidth,
                       float boxHeight, float destX, float destY, float destW, float destH) {
    if (srcRect.w <= 0 || srcRect.h <= 0) return;
    std::vector<int> cols, rows;
    // The step is local units per source pixel: 200 pixels shown over 100 units give 0.5. The
    // early return above keeps the divisor from being 0.
    maskIndices(cols, srcRect.w, destX, destW / srcRect.w, boxWidth, placement.offsetX,
                placement.scaleX, mask.width());
    maskIndices(rows, srcRect.h, destY, destH / srcRect.h, boxHeight, placement.offsetY,
                placement.scaleY, mask.height());
    for (int j = 0; j < srcRect.h; ++j) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                   (srcRect.y + j) * src->pitch) +
            srcRect.x;
        auto* o = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                   j * out->pitch);
        const int my = rows[static_cast<std::size_t>(j)];
        if (my < 0) {
            std::fill(o, o + srcRect.w, 0u);
            continue;
        }
        for (int i = 0; i < srcRect.w; ++i) {
            const int mx = cols[static_cast<std::size_t>(i)];
            const std::uint32_t cov = mx < 0 ? 0 : mask.coverage(mx, my);
            const std::uint32_t p = in[i];
            // Alpha 200 under coverage 128 becomes (25600 + 127) / 255 = 100. The colour stays as
            // it is, since the alpha is straight.
            const std::uint32_t a = ((p >> 24) * cov + 127) / 255;
            o[i] = (a << 24) | (p & 0x00FFFFFFu);
        }
    }
}

}  // namespace engine
