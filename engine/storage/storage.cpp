/*
 * Decides at start-up where the app's files live and hands out boxes and plain text files from
 * there. The constructor settles persists_ once; without a usable folder, boxes still work in
 * memory, while readText and writeText return whyNot_ as their error. New names must pass
 * isPlainName before they become part of a path. Boxes are created at first request and then
 * shared, so callers asking for the same name work on the same values.
 */
#include "engine/storage/storage.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "engine/storage/atomic_file.h"

namespace engine::storage {

namespace {

// The platform's folder for this app, made if missing; empty (with the reason) when there is none.
std::filesystem::path prefPath(const std::string& organisation, const std::string& app,
                               std::string& whyNot) {
    char* raw = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!raw) {
        whyNot = SDL_GetError();
        // The reason must never stay empty on failure, because the constructor takes an empty
        // whyNot_ to mean that the folder was found.
        if (whyNot.empty()) whyNot = "the platform gives no data folder";
        return {};
    }
    std::filesystem::path p(raw);
    SDL_free(raw);
    return p;
}

// Makes the folder if needed; false (with the reason) when it cannot be made, is not a folder,
// or cannot be entered. (A folder that can be read but not written still gives its settings;
// each failing save then says so.)
bool reachable(const std::filesystem::path& folder, std::string& whyNot) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories is no error for a folder that already exists, so the checks here decide.
    // If the folder is there but access() refuses it, ec is clear and the message ends without a
    // system reason.
    if (std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), R_OK | X_OK) == 0)
        return true;
    whyNot = "'" + folder.string() + "' cannot be made or entered" +
             (ec ? ": " + ec.message() : std::string());
    return false;
}

}  // namespace

Storage::Storage(StorageConfig config) : config_(std::move(config)) {
    if (!config_.report)
        config_.report = [](const std::string& m) {
            std::fprintf(stderr, "[storage] %s\n", m.c_str());
        };
    // The platform folder fills in only what the config left blank. If it is needed and missing,
    // nothing persists, even when the other folder was given.
    if (config_.dataDir.empty() || config_.documentsDir.empty()) {
        auto pref = prefPath(config_.organisation, config_.app, whyNot_);
        if (config_.dataDir.empty()) config_.dataDir = pref;
        if (config_.documentsDir.empty()) config_.documentsDir = pref;
    }
    // Stops at the first failure, so whyNot_ keeps the reason that came first. Both folders must
    // be reachable for either to be used.
    persists_ = whyNot_.empty() && reachable(config_.dataDir, whyNot_) &&
                reachable(config_.documentsDir, whyNot_);
    if (!persists_)
        config_.report("no data folder (" + whyNot_ +
                       "): settings are kept for this run only and nothing is saved");
}

namespace {
// Both folders are the same here, so box "a" and text file "a.json" share one path. An empty
// dataDir option leads to the platform's folder.
StorageConfig configFor(Runtime& runtime) {
    StorageConfig c;
    c.dataDir = runtime.options().dataDir;
    c.documentsDir = runtime.options().dataDir;
    return c;
}
}  // namespace

Storage::Storage(Runtime& runtime) : Storage(configFor(runtime)) {}

Storage& storage(Runtime& runtime) {
    return runtime.service<Storage>();
}

// With no separator allowed and no leading dot, a name cannot leave its folder: "save-1.json"
// passes, "../x" fails on its first character and "a/b" on the slash. The ranges are spelled out
// so that the C locale setting has no say.
bool Storage::isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

Box& Storage::box(std::string_view name) {
    auto it = boxes_.find(name);
    // A known name is returned before the check because it passed when the box was made; the file
    // is not read again.
    if (it != boxes_.end()) return *it->second;
    if (!isPlainName(name))
        throw std::invalid_argument("box name '" + std::string(name) +
                                    "' is not a plain name (letters, digits, - _ .)");
    // An empty path is how Box is told to keep its values for this run only.
    auto file =
        persists_ ? config_.dataDir / (std::string(name) + ".json") : std::filesystem::path();
    // Each box has its own allocation, so references already handed out stay valid as more boxes
    // are added.
    auto box = std::make_unique<Box>(std::string(name), file, config_.report);
    return *boxes_.emplace(std::string(name), std::move(box)).first->second;
}

TextFile Storage::readText(std::string_view name) const {
    if (!isPlainName(name))
        return {std::nullopt, "'" + std::string(name) + "' is not a plain file name"};
    if (!persists_) return {std::nullopt, "nothing is read: " + whyNot_};
    FileRead read = readStoredFile(config_.documentsDir / std::string(name));
    TextFile result;
    result.text = std::move(read.content);
    result.error = std::move(read.error);
    // Passed on separately, so a caller can tell an oversized file from the other failures without
    // reading the message.
    result.tooLarge = read.fault == ReadFault::tooLarge;
    return result;
}

FileResult Storage::writeText(std::string_view name, std::string_view text) const {
    if (!isPlainName(name)) return {false, "'" + std::string(name) + "' is not a plain file name"};
    if (!persists_) return {false, "nothing is saved: " + whyNot_};
    std::error_code ec;
    // Made again in case the folder was removed since start-up; if that fails, the write returns
    // the error.
    std::filesystem::create_directories(config_.documentsDir, ec);
    return writeFileAtomically(config_.documentsDir / std::string(name), text);
}

}  // namespace engine::storage
