#include "engine/display/text_module.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Beside the program first (an installed or copied game), then where the build put it, then the
// install prefix.
std::vector<std::string> modulePlaces() {
    std::vector<std::string> places;
    if (char* base = SDL_GetBasePath()) {
        places.push_back(std::string(base) + "libpellimore_text.so");
        SDL_free(base);
    }
    places.emplace_back(PELLIMORE_TEXT_MODULE);
    places.emplace_back(PELLIMORE_TEXT_MODULE_INSTALLED);
    return places;
}

const TextModule* loadModule() {
    std::string searched;
    for (const std::string& place : modulePlaces()) {
        if (void* handle = SDL_LoadObject(place.c_str())) {
            using Entry = const TextModule* (*)();
            if (auto entry =
                    reinterpret_cast<Entry>(SDL_LoadFunction(handle, "pellimoreTextModule")))
                return entry();  // kept loaded for the run
            SDL_UnloadObject(handle);
        }
        searched += (searched.empty() ? "" : ", ") + place;
    }
    throw std::runtime_error("the text module libpellimore_text.so cannot be loaded (searched: " +
                             searched + "): " + SDL_GetError());
}

}  // namespace

const TextModule& textModule() {
    static const TextModule* module = loadModule();
    return *module;
}

TextBitmap layoutText(std::string_view text, const TextStyle& style, float scale,
                      bool collectFamilies) {
    return textModule().layoutText(text, style, scale, collectFamilies);
}

void startFontSystem() {
    textModule().startFontSystem();
}

std::string fontCacheOverride() {
    return textModule().fontCacheOverride();
}

}  // namespace engine
