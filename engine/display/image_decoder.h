// Decodes the game's picture files (PNG and JPEG) into straight-alpha ARGB8888 surfaces, a few
// rows at a time when asked, so a big picture can be decoded over several frames.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/texture.h"

namespace engine {

class ImageDecoder {
  public:
    // Opens the file and reads its header. Throws AssetError naming `file` when the file cannot
    // be read or is neither a PNG nor a JPEG. The rows go into `into` (ARGB8888) when it is no
    // larger than the picture (it keeps the picture's top left part), into a surface of the
    // decoder's own otherwise.
    ImageDecoder(const std::filesystem::path& path, const std::string& file,
                 SurfacePtr into = nullptr);
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    int width() const;
    int height() const;
    // Decodes up to `rows` more rows (an interlaced PNG counts each row of each pass); true once
    // the whole picture is decoded. Throws AssetError naming the file on damaged data.
    bool decodeRows(int rows);
    bool done() const;
    // Every pixel it gives is opaque whatever the file holds: a JPEG, or a PNG with neither an
    // alpha channel nor a transparent colour.
    bool opaqueByKind() const;
    // The decoded picture; null before done().
    SurfacePtr take();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Decodes a whole file at once (only its top left `width` x `height` pixels kept, when given);
// throws AssetError naming `file`.
SurfacePtr decodeImage(const std::filesystem::path& path, const std::string& file, int width = 0,
                       int height = 0);

// Writes an ARGB8888 surface as a PNG file; false (with SDL's error set) when it cannot.
bool savePng(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace engine
