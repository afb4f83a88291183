// The font stack (Pango, cairo, fontconfig and what they pull in) lives in a module of its own,
// libpellimore_text.so, loaded at the first text or rounded panel: a launch presents its first
// picture without loading it. This is the module's table of functions and the loader's entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/display/text_layout.h"

namespace engine {

// No exception crosses between the game and the module: each may carry a C++ runtime of its own
// (both link it statically outside sanitizer builds). So each function reports a failure in
// `error` (empty on success), and the game's side below throws it from the game's runtime.
struct TextModule {
    TextBitmap (*layoutText)(std::string_view text, const TextStyle& style, float scale,
                             bool collectFamilies, std::string& error);
    void (*startFontSystem)(std::string& error);
    std::string (*fontCacheOverride)(std::string& error);
    // A filled rounded rectangle w x h points with a 2.5-point outline, at `scale` pixels a
    // point, in the same premultiplied ARGB32 pixels as a text (its box is the whole bitmap).
    TextBitmap (*roundedBox)(float w, float h, float radius, float scale, TextColor fill,
                             TextColor stroke, std::string& error);
};

inline constexpr std::string_view kTextModuleFile = "libpellimore_text.so";

// Where the module is looked for, in order, for a program in `programFolder` (empty when the
// platform cannot say): beside it, in lib/pellimore beside its folder, in the install prefix.
std::vector<std::string> textModulePlaces(std::string_view programFolder);

// The loaded module; throws std::runtime_error naming the places searched when it is missing.
const TextModule& textModule();

// The module's rounded box; a failure in the module is thrown here as std::runtime_error.
TextBitmap roundedBox(float w, float h, float radius, float scale, TextColor fill,
                      TextColor stroke);

}  // namespace engine
