// Whole-file reads and crash-safe whole-file writes: a write goes to a
// temporary file beside the target, is flushed to disk and renamed over it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

struct FileResult {
    bool ok = false;
    std::string error;  // why it failed, naming the file; empty on success
};

// Stored files are small (a few hundred bytes); anything past this is not
// ours, and reading it whole would cost memory and start-up time.
inline constexpr std::size_t kStoredFileLimit = 64 * 1024;

enum class ReadFault { none, cannotOpen, isFolder, tooLarge, cannotRead };

struct FileRead {
    std::optional<std::string> content;  // nullopt unless the whole file was read
    ReadFault fault = ReadFault::none;
    std::string error;  // why not, naming the file
};

// Reads the whole file if it holds at most `limit` bytes; a larger file is
// not read past the limit and reports ReadFault::tooLarge.
FileRead readStoredFile(const std::filesystem::path& file, std::size_t limit = kStoredFileLimit);

// A short quote of stored bytes for a message: at most `maxBytes` of them,
// printable ASCII kept, everything else as \xNN, "..." when cut.
std::string quotedPrefix(std::string_view bytes, std::size_t maxBytes = 24);

// Replaces the file's content atomically: on any failure the old content is
// left exactly as it was and the temporary file is removed.
FileResult writeFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace engine::storage
