#include "engine/display/image_cache.h"

#include <algorithm>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/memory.h"
#include "engine/display/display.h"
#include "engine/display/image_decoder.h"
#include "engine/display/image_header.h"
#include "engine/display/mask.h"

namespace engine {

namespace {
// Rows decoded ahead between two looks at the clock: a fraction of a millisecond even for the
// widest picture.
constexpr int kRowsPerSlice = 16;
}  // namespace

std::optional<std::filesystem::path> AssetPaths::find(const std::string& file) const {
    std::error_code ec;
    const std::filesystem::path asked(file);
    if (asked.is_absolute()) {
        if (std::filesystem::is_regular_file(asked, ec)) return asked;
        return std::nullopt;
    }
    for (const auto& dir : dirs_) {
        auto candidate = dir / asked;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::filesystem::path AssetPaths::resolve(const std::string& file) const {
    if (auto found = find(file)) return *found;
    std::string where;
    for (const auto& dir : dirs_) where += (where.empty() ? "" : ", ") + dir.string();
    throw AssetError(file, "asset not found: \"" + file +
                               "\" (searched: " + (where.empty() ? "no folders" : where) + ")");
}

ImageData::ImageData(std::string file, std::string variant, std::filesystem::path path, int width,
                     int height, std::shared_ptr<ImageContext> context)
    : file_(std::move(file)),
      variant_(std::move(variant)),
      path_(std::move(path)),
      width_(width),
      height_(height),
      heldWidth_(width),
      heldHeight_(height),
      context_(std::move(context)) {}

ImageData::ImageData(std::string file, std::string variant, std::filesystem::path path,
                     SurfacePtr surface, std::shared_ptr<ImageContext> context)
    : file_(std::move(file)),
      variant_(std::move(variant)),
      path_(std::move(path)),
      width_(surface->w),
      height_(surface->h),
      heldWidth_(surface->w),
      heldHeight_(surface->h),
      surface_(std::move(surface)),
      context_(std::move(context)) {}

ImageData::ImageData(const ImageData& whole, int heldWidth, int heldHeight)
    : file_(whole.file_),
      variant_(whole.variant_),
      path_(whole.path_),
      width_(whole.width_),
      height_(whole.height_),
      heldWidth_(std::clamp(heldWidth, 1, whole.width_)),
      heldHeight_(std::clamp(heldHeight, 1, whole.height_)),
      context_(whole.context_) {}

SurfacePtr ImageData::decode() const {
    if (packed_) {
        SurfacePtr pixels = packed_->unpack();
        packed_.reset();
        return pixels;
    }
    ImageDecoder decoder(path_, file_, SurfacePtr(makeArgbSurface(heldWidth_, heldHeight_)));
    decoder.decodeRows(std::numeric_limits<int>::max());
    SurfacePtr pixels = decoder.take();
    ++context_->decodes;
    checkDecoded(decoder, *pixels);
    return pixels;
}

void ImageData::checkDecoded(const ImageDecoder& decoder, const SDL_Surface& pixels) const {
    checkSize(decoder.width(), decoder.height(), pixels);
}

void ImageData::checkSize(int pictureWidth, int pictureHeight, const SDL_Surface& pixels) const {
    // A decoder keeps only the held part of a larger picture, so the picture's own size is
    // compared too: a file of another size than its header said is damaged, or changed since.
    if (pictureWidth == width_ && pictureHeight == height_ && pixels.w == heldWidth_ &&
        pixels.h == heldHeight_)
        return;
    const bool part = !isWhole();
    throw AssetError(
        file_,
        "image \"" + path_.string() + "\" decodes to " + std::to_string(pictureWidth) + " x " +
            std::to_string(pictureHeight) + " pixels" +
            (part ? " (" + std::to_string(pixels.w) + " x " + std::to_string(pixels.h) + " kept)"
                  : std::string()) +
            ", its header says " + std::to_string(width_) + " x " + std::to_string(height_) +
            (part ? " (of which " + std::to_string(heldWidth_) + " x " +
                        std::to_string(heldHeight_) + " held)"
                  : std::string()));
}

void ImageData::adoptPacked(std::shared_ptr<const PixelRuns> runs) {
    if (!waitsForPixels() || packed_ || !runs) return;
    if (runs->width() != heldWidth_ || runs->height() != heldHeight_)
        checkSize(width_, height_, *runs->unpack());  // throws, naming the file
    packed_ = std::move(runs);
}

bool ImageData::runsSmallEnough(std::size_t bytes) const {
    // Runs up to this share of the pixels' bytes are drawn as they are.
    constexpr std::size_t kShare = 4;
    return bytes * kShare <= std::size_t(heldWidth_) * std::size_t(heldHeight_) * 4;
}

std::shared_ptr<const PixelRuns> ImageData::drawnRuns() const {
    if (!packed_ || surface_ || texture_ || !context_->drawsRuns || packed_->isOpaque())
        return nullptr;
    return runsSmallEnough(packed_->bytes()) ? packed_ : nullptr;
}

bool ImageData::mayTradeTextureForRuns() const {
    // Smaller pictures would save little for the time their packing takes.
    constexpr std::size_t kSmallest = std::size_t(512) << 10;
    return context_->drawsRuns && drawn_ && texture_ && texture_->texels() &&
           !texture_->isOpaque() && !surface_ && !packed_ && !pixelsRead_ && !needsTexture_ &&
           !tradeTried_ && std::size_t(heldWidth_) * std::size_t(heldHeight_) * 4 >= kSmallest;
}

SurfacePtr ImageData::tradedPixels() const {
    return SurfacePtr(texture_ && texture_->texels() ? texture_->pixelView() : nullptr);
}

bool ImageData::tradeTextureForRuns(std::shared_ptr<const PixelRuns> runs) {
    if (!mayTradeTextureForRuns()) return false;
    tradeTried_ = true;
    if (!runs || runs->width() != heldWidth_ || runs->height() != heldHeight_) return false;
    std::shared_ptr<Texture> texture = std::move(texture_);
    packed_ = std::move(runs);
    if (!drawnRuns()) {
        texture_ = std::move(texture);
        packed_.reset();
        return false;
    }
    return true;
}

bool ImageData::letGoOfPixels() {
    if (!texture_ && !surface_) return false;
    texture_.reset();
    surface_.reset();
    letGo_ = true;
    // Decoded again, it is a picture fresh from its file: drawn from its texture before any
    // trade, as at first.
    drawn_ = false;
    return true;
}

bool ImageData::unpackBeforeDraw() {
    if (!packed_ || surface_ || texture_) return false;
    Unpack unpack = beginUnpack();
    unpack.run();
    endUnpack(std::move(unpack));
    return true;
}

ImageData::Unpack ImageData::beginUnpack() const {
    Unpack u;
    if (!packed_ || surface_ || texture_) return u;
    u.runs = packed_;
    u.into = Texture::toFill(context_->renderer, heldWidth_, heldHeight_);
    u.out.reset(u.into ? u.into->pixelView() : makeArgbSurface(heldWidth_, heldHeight_));
    return u;
}

void ImageData::endUnpack(Unpack unpack) {
    if (!unpack.runs || unpack.runs != packed_ || !waitsForPixels()) return;
    packed_.reset();
    // Unpacked for a draw that needs them so (or made ready for one).
    needsTexture_ = true;
    if (unpack.into) {
        unpack.out.reset();  // the view only: the pixels are the texture's
        unpack.into->pixelsWritten();
        texture_ = std::move(unpack.into);
    } else {
        surface_ = std::move(unpack.out);
    }
}

ImageData::Decode ImageData::beginDecode() const {
    Decode d;
    d.into = Texture::toFill(context_->renderer, heldWidth_, heldHeight_);
    SurfacePtr into(d.into ? d.into->pixelView() : nullptr);
    if (!into && !isWhole()) into.reset(makeArgbSurface(heldWidth_, heldHeight_));
    d.decoder = std::make_unique<ImageDecoder>(path_, file_, std::move(into));
    return d;
}

void ImageData::endDecode(Decode decode) {
    if (!waitsForPixels() || !decode.decoder || !decode.decoder->done()) return;
    SurfacePtr pixels = decode.decoder->take();
    ++context_->decodes;
    checkDecoded(*decode.decoder, *pixels);
    if (decode.into && pixels->pixels == decode.into->texels()) {
        decode.into->pixelsWritten(decode.decoder->opaqueByKind());
        texture_ = std::move(decode.into);
        packed_.reset();
    } else {
        surface_ = std::move(pixels);
    }
}

SDL_Surface* ImageData::surface() const {
    if (texture_ && texture_->texels()) {
        // The software renderer's texture holds the very pixels: read them there, where they
        // are now (they move once if the renderer comes to draw them itself).
        if (!surface_ || surface_->pixels != texture_->texels())
            surface_.reset(texture_->pixelView());
    } else if (!surface_) {
        surface_ = decode();
    }
    pixelsRead_ = true;
    return surface_.get();
}

Texture& ImageData::texture(SDL_Renderer* renderer) {
    if (!texture_) {
        if (!surface_ && renderer == context_->renderer) {
            if (packed_) {
                (void)unpackBeforeDraw();
            } else {
                Decode d = beginDecode();
                d.decoder->decodeRows(std::numeric_limits<int>::max());
                endDecode(std::move(d));
            }
        }
        if (!texture_) {
            if (!surface_) surface_ = decode();
            texture_ = Texture::fromSurface(renderer, surface_.get());
        }
        // A texture with texels serves every later read of the pixels.
        if (!pixelsRead_ || texture_->texels()) surface_.reset();
    }
    return *texture_;
}

ImageCache::ImageCache(AssetPaths paths, const Display& display, SDL_Renderer* renderer)
    : paths_(std::move(paths)),
      display_(display),
      context_(std::make_shared<ImageContext>(ImageContext{0, renderer, false, &display})) {
    SDL_RendererInfo info;
    context_->drawsRuns = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

ImageCache::~ImageCache() = default;

std::optional<ImageCache::Found> ImageCache::find(const std::string& file,
                                                  bool chooseVariant) const {
    // Candidates: the wanted variant, lower variants, then the file itself.
    std::vector<std::string> suffixes;
    if (chooseVariant) {
        const std::string want = display_.imageSuffix();
        if (want == "@4x")
            suffixes = {"@4x", "@2x"};
        else if (want == "@2x")
            suffixes = {"@2x"};
    }
    suffixes.push_back("");

    for (const auto& suffix : suffixes) {
        auto path = paths_.find(suffix.empty() ? file : withSuffix(file, suffix));
        if (!path) continue;
        Found found{{file, suffix}, nullptr, path->lexically_normal()};
        if (auto it = entries_.find(found.path.string()); it != entries_.end())
            found.live = it->second.lock();
        return found;
    }
    return std::nullopt;
}

std::shared_ptr<ImageData> ImageCache::keep(const Key& key, const std::filesystem::path& path,
                                            SurfacePtr surface) {
    std::shared_ptr<ImageData> data;
    if (surface) {
        data =
            std::make_shared<ImageData>(key.first, key.second, path, std::move(surface), context_);
        ++context_->decodes;
    } else if (auto size = readPixelSize(path)) {
        data = std::make_shared<ImageData>(key.first, key.second, path, size->width, size->height,
                                           context_);
    } else {  // a header we do not read, or a damaged one: decoding tells
        data = std::make_shared<ImageData>(key.first, key.second, path,
                                           decodeImage(path, key.first), context_);
        ++context_->decodes;
    }
    // Runs packed ahead for the run (packAhead, or the panel's pictures of an earlier visit)
    // are unpacked by the first draw instead of decoding the file again.
    if (data->waitsForPixels())
        if (auto kept = packedForRun_.find(path); kept != packedForRun_.end() &&
                                                  kept->second->width() == data->heldWidth() &&
                                                  kept->second->height() == data->heldHeight())
            data->adoptPacked(kept->second);
    std::erase_if(entries_, [](auto& e) { return e.second.expired(); });
    entries_[path.string()] = data;
    return data;
}

std::shared_ptr<ImageData> ImageCache::load(const std::string& file, bool chooseVariant) {
    auto found = find(file, chooseVariant);
    if (!found) {
        paths_.resolve(file);  // throws, naming the file and the folders searched
        throw AssetError(file, "asset not found: \"" + file + "\"");
    }
    if (found->live) {
        // Taken by its user now: the prefetch holds it no longer.
        std::erase(held_, found->live);
        // Packed ahead part way (a panel's picture that a scene now shows): its new user draws it
        // soon, decoding it whole, so the rows decoded so far would only lie beside that copy.
        if (aheadDecoder_ && aheadNow_.hold == Hold::Packed &&
            aheadNow_.image.lock() == found->live) {
            aheadDecoder_.reset();
            aheadNow_ = {};
            std::erase(packing_, found->live);
        }
        return found->live;
    }
    // Queued ahead but not finished: finish that decode rather than start another.
    auto queued = std::find_if(queue_.begin(), queue_.end(),
                               [&](const Queued& q) { return q.path == found->path; });
    SurfacePtr surface;
    if (queued != queue_.end() && queued->decoder) {
        queued->decoder->decodeRows(std::numeric_limits<int>::max());
        surface = queued->decoder->take();
    }
    if (queued != queue_.end()) queue_.erase(queued);
    // Without pixels decoded ahead, the image is sized from its header and decoded when drawn.
    return keep(found->key, found->path, std::move(surface));
}

std::shared_ptr<ImageData> ImageCache::loadTopLeft(const std::shared_ptr<ImageData>& whole,
                                                   int width, int height) {
    if (!whole) return whole;
    width = std::clamp(width, 1, whole->pixelWidth());
    height = std::clamp(height, 1, whole->pixelHeight());
    if (!whole->isWhole() || (width == whole->pixelWidth() && height == whole->pixelHeight()) ||
        !whole->waitsForPixels() || whole->holdsPacked())
        return whole;
    const auto key = std::make_tuple(whole->path().string(), width, height);
    if (auto it = parts_.find(key); it != parts_.end())
        if (auto live = it->second.lock()) return live;
    std::erase_if(parts_, [](auto& e) { return e.second.expired(); });
    auto part = std::make_shared<ImageData>(*whole, width, height);
    parts_[key] = part;
    return part;
}

void ImageCache::prefetch(const std::string& file, bool chooseVariant) {
    auto found = find(file, chooseVariant);
    if (!found || found->live) return;
    const bool queued = std::any_of(queue_.begin(), queue_.end(),
                                    [&](const Queued& q) { return q.path == found->path; });
    if (!queued) queue_.push_back({found->key, found->path, nullptr});
}

bool ImageCache::advancePrefetch(Deadline deadline, SDL_Renderer* renderer) {
    // One slice or texture a call even with the deadline spent: a slow frame still moves on.
    bool worked = false;
    auto mayWork = [&] { return !worked || std::chrono::steady_clock::now() < deadline; };
    while (!queue_.empty() && mayWork()) {
        Queued& q = queue_.front();
        try {
            if (!q.decoder) q.decoder = std::make_unique<ImageDecoder>(q.path, q.key.first);
            for (;;) {
                worked = true;
                if (q.decoder->decodeRows(kRowsPerSlice)) break;
                if (!mayWork()) return false;
            }
            held_.push_back(keep(q.key, q.path, q.decoder->take()));
        } catch (const AssetError&) {
            // load() will meet the same fault and report it where the picture is wanted.
        }
        queue_.pop_front();
    }
    if (!renderer) return queue_.empty();
    for (auto& data : held_) {
        if (data->hasTexture() || data->drawnRuns()) continue;
        if (!mayWork()) return false;
        (void)data->texture(renderer);
        worked = true;
    }
    return queue_.empty();
}

void ImageCache::packAhead(const std::string& file, bool chooseVariant) {
    auto found = find(file, chooseVariant);
    if (!found || packedForRun_.contains(found->path)) return;
    std::shared_ptr<ImageData> image;
    try {
        image = found->live ? found->live : keep(found->key, found->path, nullptr);
    } catch (const AssetError&) {
        return;  // a damaged header: load() reports it where the picture is wanted
    }
    if (!image->waitsForPixels() || image->holdsPacked()) return;
    if (std::find(packing_.begin(), packing_.end(), image) != packing_.end()) return;
    packing_.push_back(image);
    ahead_.push_back({image, Hold::Packed});
}

void ImageCache::dropPrefetched() {
    queue_.clear();
    held_.clear();
    std::erase_if(entries_, [](auto& e) { return e.second.expired(); });
}

void ImageCache::decodeAhead(std::shared_ptr<ImageData> image, Hold hold) {
    if (!image || !image->waitsForPixels() || image->holdsPacked()) return;
    // The runs kept for the run are a whole picture's: a part of it decodes its own.
    if (hold == Hold::Packed && image->isWhole())
        if (auto kept = packedForRun_.find(image->path()); kept != packedForRun_.end()) {
            image->adoptPacked(kept->second);
            return;
        }
    ahead_.push_back({image, hold});
}

bool ImageCache::decodeNextAhead(Deadline deadline) {
    auto spent = [&] { return std::chrono::steady_clock::now() >= deadline; };
    bool worked = false;
    if (aheadHeld_) return false;
    // What goes first, so that what is decoded next can take its place.
    while (letGoOfNext()) {
        worked = true;
        if (spent()) return true;
    }
    for (;;) {
        if (!aheadDecoder_) {
            if (ahead_.empty()) {
                // Then a picture decoded since, traded for its runs where they are small.
                return tradeNextForRuns(deadline) || worked;
            }
            aheadNow_ = ahead_.front();
            ahead_.pop_front();
        }
        std::shared_ptr<ImageData> image = aheadNow_.image.lock();
        // Dropped, or drawn (so decoded) since it was queued: passed over.
        if (!image || !image->waitsForPixels() || image->holdsPacked()) {
            aheadDecoder_.reset();
            aheadInto_.reset();
            if (image) std::erase(packing_, image);
            continue;
        }
        try {
            if (!aheadDecoder_) {
                if (aheadNow_.hold == Hold::Packed) {
                    aheadDecoder_ = std::make_unique<ImageDecoder>(
                        image->path(), image->file(),
                        SurfacePtr(makeArgbSurface(image->heldWidth(), image->heldHeight())));
                } else {
                    ImageData::Decode d = image->beginDecode();
                    aheadDecoder_ = std::move(d.decoder);
                    aheadInto_ = std::move(d.into);
                }
            }
            worked = true;
            while (!aheadDecoder_->decodeRows(kRowsPerSlice))
                if (spent()) return true;
            if (aheadNow_.hold == Hold::Packed) {
                SurfacePtr pixels = aheadDecoder_->take();
                ++context_->decodes;
                image->checkDecoded(*aheadDecoder_, *pixels);
                auto runs = std::make_shared<const PixelRuns>(PixelRuns::pack(*pixels));
                image->adoptPacked(runs);
                // Only a whole picture's runs serve whoever loads the file next.
                if (image->isWhole()) packedForRun_[image->path()] = std::move(runs);
            } else {
                image->endDecode({std::move(aheadDecoder_), std::move(aheadInto_)});
            }
        } catch (const AssetError&) {
            // Its draw will meet the same fault and report it there.
        }
        aheadDecoder_.reset();
        aheadInto_.reset();
        std::erase(packing_, image);
        if (spent()) return true;
    }
}

bool ImageCache::tradeNextForRuns(Deadline deadline) {
    bool worked = false;
    // One slice at the least, as a decode ahead: a frame short of time still gets on.
    bool sliced = false;
    while (!sliced || std::chrono::steady_clock::now() < deadline) {
        if (!trade_) {
            auto next = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) {
                const std::shared_ptr<ImageData> image = e.second.lock();
                return image && !runsTooBig_.contains(e.first) && image->mayTradeTextureForRuns();
            });
            if (next == entries_.end()) return worked;
            const std::shared_ptr<ImageData> image = next->second.lock();
            trade_.emplace(Trade{image, next->first,
                                 PixelRuns::Packer(image->heldWidth(), image->heldHeight())});
        }
        worked = true;
        const std::shared_ptr<ImageData> image = trade_->image.lock();
        // Let go of, or drawn or read since in a way that needs its texture: not traded.
        const SurfacePtr pixels =
            image && image->mayTradeTextureForRuns() ? image->tradedPixels() : nullptr;
        if (!pixels) {
            trade_.reset();
            continue;
        }
        sliced = true;
        if (trade_->packer.packRows(*pixels, kRowsPerSlice)) {
            auto runs = std::make_shared<const PixelRuns>(trade_->packer.take());
            if (!image->tradeTextureForRuns(std::move(runs))) runsTooBig_.insert(trade_->path);
            trade_.reset();
        } else if (!image->runsSmallEnough(trade_->packer.bytes())) {
            // Too big to be drawn as they are already: the rest would be packed for nothing.
            (void)image->tradeTextureForRuns(nullptr);
            runsTooBig_.insert(trade_->path);
            trade_.reset();
        }
    }
    return worked;
}

void ImageCache::dropAhead() {
    ahead_.clear();
    packing_.clear();
    aheadDecoder_.reset();
    aheadInto_.reset();
    aheadNow_ = {};
}

void ImageCache::keepForRun(std::shared_ptr<ImageData> image, Resting resting) {
    if (!image) return;
    // Held for the run itself, it needs no runs kept for a later image of its file: those it
    // holds are its own until it unpacks them. (A part's are not the whole picture's.)
    if (image->isWhole()) packedForRun_.erase(image->path());
    if (resting == Resting::WhileUnused &&
        std::find(resting_.begin(), resting_.end(), image) == resting_.end())
        resting_.push_back(image);
    if (std::find(keptForRun_.begin(), keptForRun_.end(), image) == keptForRun_.end())
        keptForRun_.push_back(std::move(image));
}

bool ImageCache::restUnused() {
    restingMayGo_ = true;
    return !resting_.empty();
}

namespace {
// Held by the cache twice (kept and resting) and by nothing else: no display object draws it,
// and no prefetch holds it for a load.
bool onlyResting(const std::shared_ptr<ImageData>& image) {
    return image.use_count() == 2 && !image->waitsForPixels();
}
}  // namespace

bool ImageCache::letGoOfUnusedResting() {
    if (!restingMayGo_) return false;
    bool any = false;
    for (const auto& image : resting_)
        if (onlyResting(image)) any = image->letGoOfPixels() || any;
    return any;
}

void ImageCache::letGoWhenIdle(std::shared_ptr<ImageData> image) {
    if (image) toLetGo_.push_back(std::move(image));
}

bool ImageCache::letGoOfNext() {
    std::shared_ptr<ImageData> image;
    while (!image && !toLetGo_.empty()) {
        image = toLetGo_.front().lock();
        toLetGo_.pop_front();
    }
    if (!image && restingMayGo_) {
        const auto unused = std::find_if(resting_.begin(), resting_.end(), onlyResting);
        if (unused != resting_.end()) image = *unused;
    }
    if (!image) return false;
    if (image->letGoOfPixels()) releaseFreeMemory();
    return true;
}

void ImageCache::wakeResting() {
    restingMayGo_ = false;
    for (auto it = resting_.rbegin(); it != resting_.rend(); ++it) {
        const auto& image = *it;
        if (!image->waitsForPixels() || image->holdsPacked()) continue;
        const bool queued = std::any_of(ahead_.begin(), ahead_.end(),
                                        [&](const Ahead& a) { return a.image.lock() == image; });
        if (!queued) ahead_.push_front({image, Hold::Pixels});
    }
}

std::shared_ptr<Mask> ImageCache::cachedMask(const std::string& file) const {
    auto it = masks_.find(file);
    return it == masks_.end() ? nullptr : it->second;
}

void ImageCache::keepMask(const std::string& file, std::shared_ptr<Mask> mask) {
    masks_[file] = std::move(mask);
}

std::size_t ImageCache::liveCount() const {
    auto live = [](auto& e) { return !e.second.expired(); };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                    std::count_if(parts_.begin(), parts_.end(), live));
}

}  // namespace engine
