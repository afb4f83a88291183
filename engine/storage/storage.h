// Persistent storage of one app: named key-value boxes in its data folder and
// small text files in its documents folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/box.h"

namespace engine::storage {

struct StorageConfig {
    // Both default to SDL_GetPrefPath(organisation, app); tests point them at
    // a temporary folder. When a folder cannot be made or entered, nothing is
    // read or written anywhere (never the working folder): boxes start empty,
    // keep their values for the run, and one line says why nothing is saved.
    std::filesystem::path dataDir;
    std::filesystem::path documentsDir;
    std::string organisation = "Pellimore";
    std::string app = "PellimorePuzzles";
    Reporter report;  // default: one line on stderr tagged [storage]
};

struct TextFile {
    std::optional<std::string> text;  // nullopt when it could not be read
    std::string error;                // why not, naming the file
    bool tooLarge = false;            // it exists but holds more than kStoredFileLimit
    explicit operator bool() const { return text.has_value(); }
};

class Storage : public Service {
  public:
    explicit Storage(StorageConfig config = {});
    // As a runtime service: boxes and documents in the runtime's data folder
    // (RuntimeOptions::dataDir), else the platform's.
    explicit Storage(Runtime& runtime);

    // The box of that name, loaded on first use; every call with the same name
    // returns the same box. Box names are plain names: letters, digits, '-',
    // '_' and '.', not starting with '.'; anything else throws
    // std::invalid_argument.
    Box& box(std::string_view name);

    // Whole-file read (up to kStoredFileLimit) and atomic write of a small
    // text file in the documents folder. The name follows the same rule as box
    // names; a bad name, like a file that cannot be read or written, is
    // reported in the result. Without a folder both fail at once, touching
    // nothing.
    [[nodiscard]] TextFile readText(std::string_view name) const;
    FileResult writeText(std::string_view name, std::string_view text) const;

    [[nodiscard]] const std::filesystem::path& dataDir() const { return config_.dataDir; }
    [[nodiscard]] const std::filesystem::path& documentsDir() const { return config_.documentsDir; }

    // False when there is no folder to keep anything in (said once, at construction).
    [[nodiscard]] bool persists() const { return persists_; }

    static bool isPlainName(std::string_view name);

  private:
    StorageConfig config_;
    std::map<std::string, std::unique_ptr<Box>, std::less<>> boxes_;
    bool persists_ = true;
    std::string whyNot_;
};

// The runtime's storage service.
Storage& storage(Runtime& runtime);

}  // namespace engine::storage
