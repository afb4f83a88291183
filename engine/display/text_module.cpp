#include "engine/display/text_module.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

std::vector<std::string> textModulePlaces(std::string_view programFolder) {
    const std::string file(kTextModuleFile);
    std::vector<std::string> places;
    if (!programFolder.empty()) {
        std::string folder(programFolder);
        if (folder.back() != '/') folder += '/';
        places.push_back(folder + file);
        places.push_back(folder + "../lib/pellimore/" + file);
    }
    places.emplace_back(PELLIMORE_TEXT_MODULE_INSTALLED);
    return places;
}

namespace {

// Code is loaded only from where the game itself was put (beside the program, or lib/pellimore
// beside its folder, as an installed game and every program of the build have it) or from the
// install prefix: never from a build folder named at compile time.
std::vector<std::string> modulePlaces() {
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return textModulePlaces(folder);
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

namespace {

void throwReported(const std::string& error) {
    if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace

TextBitmap layoutText(std::string_view text, const TextStyle& style, float scale,
                      bool collectFamilies) {
    std::string error;
    TextBitmap bitmap = textModule().layoutText(text, style, scale, collectFamilies, error);
    throwReported(error);
    return bitmap;
}

void startFontSystem() {
    std::string error;
    textModule().startFontSystem(error);
    throwReported(error);
}

std::string fontCacheOverride() {
    std::string error;
    std::string folder = textModule().fontCacheOverride(error);
    throwReported(error);
    return folder;
}

TextBitmap roundedBox(float w, float h, float radius, float scale, TextColor fill,
                      TextColor stroke) {
    std::string error;
    TextBitmap box = textModule().roundedBox(w, h, radius, scale, fill, stroke, error);
    throwReported(error);
    return box;
}

}  // namespace engine
