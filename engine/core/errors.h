// Typed errors of the engine. Everything that loads a file throws AssetError
// naming the file, so a caller can report which asset is at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
  public:
    AssetError(std::string file, const std::string& what)
        : std::runtime_error(what), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// A sheet description that does not fit its image (a frame outside it).
class SheetError : public AssetError {
  public:
    using AssetError::AssetError;
};

}  // namespace engine
