#include "engine/display/image_cache.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/display/display.h"
#include "engine/display/mask.h"

namespace engine {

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

ImageData::ImageData(std::string file, std::string variant, std::filesystem::path path,
                     SurfacePtr surface)
    : file_(std::move(file)),
      variant_(std::move(variant)),
      path_(std::move(path)),
      width_(surface->w),
      height_(surface->h),
      surface_(std::move(surface)) {}

SDL_Surface* ImageData::surface() const {
    if (!surface_) surface_ = decodeImage(path_, file_);
    pixelsRead_ = true;
    return surface_.get();
}

Texture& ImageData::texture(SDL_Renderer* renderer) {
    if (!texture_) {
        texture_ = Texture::fromSurface(renderer, surface_ ? surface_.get() : surface());
        if (!pixelsRead_) surface_.reset();
    }
    return *texture_;
}

SurfacePtr decodeImage(const std::filesystem::path& path, const std::string& file) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw)
        throw AssetError(file, "cannot decode image \"" + path.string() + "\": " + IMG_GetError());
    SurfacePtr loaded(raw);
    return SurfacePtr(toArgbSurface(loaded.get()));
}

std::shared_ptr<ImageData> ImageCache::load(const std::string& file, bool chooseVariant) {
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
        const std::string name = suffix.empty() ? file : withSuffix(file, suffix);
        auto key = std::make_pair(file, suffix);
        if (auto it = entries_.find(key); it != entries_.end()) {
            if (auto live = it->second.lock()) return live;
        }
        auto path = paths_.find(name);
        if (!path) continue;
        auto data = std::make_shared<ImageData>(file, suffix, *path, decodeImage(*path, file));
        ++decodes_;
        std::erase_if(entries_, [](auto& e) { return e.second.expired(); });
        entries_[key] = data;
        return data;
    }
    paths_.resolve(file);  // throws, naming the file and the folders searched
    throw AssetError(file, "asset not found: \"" + file + "\"");
}

std::shared_ptr<Mask> ImageCache::cachedMask(const std::string& file) const {
    auto it = masks_.find(file);
    return it == masks_.end() ? nullptr : it->second;
}

void ImageCache::keepMask(const std::string& file, std::shared_ptr<Mask> mask) {
    masks_[file] = std::move(mask);
}

std::size_t ImageCache::liveCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](auto& e) { return !e.second.expired(); }));
}

}  // namespace engine
