#include "engine/storage/storage.h"

#include <SDL.h>

#include <cstdio>
#include <stdexcept>

#include "engine/storage/atomic_file.h"

namespace engine::storage {

namespace {

std::filesystem::path prefPath(const std::string& organisation, const std::string& app) {
    char* raw = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!raw) {
        // Without a writable home the app still runs; saves then fail with a message.
        std::fprintf(stderr, "[storage] no data folder (%s); using the working folder\n",
                     SDL_GetError());
        return std::filesystem::current_path();
    }
    std::filesystem::path p(raw);
    SDL_free(raw);
    return p;
}

}  // namespace

Storage::Storage(StorageConfig config) : config_(std::move(config)) {
    if (!config_.report)
        config_.report = [](const std::string& m) {
            std::fprintf(stderr, "[storage] %s\n", m.c_str());
        };
    if (config_.dataDir.empty() || config_.documentsDir.empty()) {
        auto pref = prefPath(config_.organisation, config_.app);
        if (config_.dataDir.empty()) config_.dataDir = pref;
        if (config_.documentsDir.empty()) config_.documentsDir = pref;
    }
}

namespace {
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
    if (it != boxes_.end()) return *it->second;
    if (!isPlainName(name))
        throw std::invalid_argument("box name '" + std::string(name) +
                                    "' is not a plain name (letters, digits, - _ .)");
    auto file = config_.dataDir / (std::string(name) + ".json");
    auto box = std::make_unique<Box>(std::string(name), file, config_.report);
    return *boxes_.emplace(std::string(name), std::move(box)).first->second;
}

TextFile Storage::readText(std::string_view name) const {
    if (!isPlainName(name))
        return {std::nullopt, "'" + std::string(name) + "' is not a plain file name"};
    TextFile result;
    result.text = readWholeFile(config_.documentsDir / std::string(name), &result.error);
    return result;
}

FileResult Storage::writeText(std::string_view name, std::string_view text) const {
    if (!isPlainName(name)) return {false, "'" + std::string(name) + "' is not a plain file name"};
    std::error_code ec;
    std::filesystem::create_directories(config_.documentsDir, ec);
    return writeFileAtomically(config_.documentsDir / std::string(name), text);
}

}  // namespace engine::storage
