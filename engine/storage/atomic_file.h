// Whole-file reads and crash-safe whole-file writes: a write goes to a
// temporary file beside the target, is flushed to disk and renamed over it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

struct FileResult {
    bool ok = false;
    std::string error;  // why it failed, naming the file; empty on success
};

// Reads the whole file. nullopt (with the reason in *error when given) if it
// cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file,
                                         std::string* error = nullptr);

// Replaces the file's content atomically: on any failure the old content is
// left exactly as it was and the temporary file is removed.
FileResult writeFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace engine::storage
