/*
 * Keeps the table of recipes by name, gives a recipe its sources, and draws SVG text through
 * librsvg. Recipes enter the table during static initialisation and are looked up by name
 * afterwards. A recipe reads its files through RecipeInput, where source and svgSource both go
 * through sourcePath, so a bad index or unreadable file throws AssetError before any text is
 * returned.
 */
#include "tools/assetgen/recipe.h"

#include <librsvg/rsvg.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace assetgen {

namespace {

// The map is built on the first call, so a recipe registering from another source file finds it
// ready whatever order the files are initialised in.
std::map<std::string, Recipe>& registry() {
    static std::map<std::string, Recipe> r;
    return r;
}

// glib's messages end in a line break; ours go on after them.
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

bool registerRecipe(const char* name, Recipe recipe) {
    // Registration runs during static initialisation, before main: a clash
    // cannot be reported through the normal path, so it aborts loudly.
    if (!registry().emplace(name, recipe).second) {
        std::fprintf(stderr, "assetgen: recipe \"%s\" registered twice\n", name);
        std::abort();
    }
    return true;
}

const Recipe* findRecipe(const std::string& name) {
    auto it = registry().find(name);
    // The pointer stays good as more recipes register: map entries do not move, and nothing here
    // erases them.
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> recipeNames() {
    std::vector<std::string> names;
    for (const auto& [name, r] : registry()) names.push_back(name);
    return names;
}

// The asset and palette are held by reference and must outlive this object; artDir is its own
// copy.
RecipeInput::RecipeInput(const AssetSpec& asset, int scale, const Palette& palette,
                         std::string artDir)
    : asset_(asset), scale_(scale), palette_(palette), artDir_(std::move(artDir)) {}

std::string RecipeInput::sourcePath(size_t i) const {
    // Indices start at 0 but the message counts from 1: asking for index 1 of a one-source row
    // reports "needs source 2".
    if (i >= asset_.sources.size())
        throw AssetError("recipe \"" + asset_.recipe + "\" needs source " + std::to_string(i + 1) +
                         " but the manifest row names " + std::to_string(asset_.sources.size()));
    return artDir_ + "/" + asset_.sources[i];
}

std::string RecipeInput::source(size_t i) const {
    const std::string path = sourcePath(i);
    std::ifstream f(path, std::ios::binary);
    if (!f) throw AssetError(path + ": missing source file");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string RecipeInput::svgSource(size_t i) const {
    return palette_.substitute(source(i), sourcePath(i));
}

void renderSvg(cairo_t* cr, const std::string& svg, double x, double y, double w, double h,
               const std::string& origin) {
    // Filters (blurs above all) cost ten times a picture's render time; the
    // art direction shades with gradients instead.
    if (svg.find("<filter") != std::string::npos)
        throw AssetError(origin + ": SVG filters are not used here (slow); shade with a gradient");
    GError* err = nullptr;
    // The handle is released on every way out, including the throws below.
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err),
        g_object_unref);
    if (!handle) {
        std::string msg = origin + ": malformed SVG";
        if (err) {
            // The message is copied before g_error_free releases it.
            msg += ": " + trimmed(err->message);
            g_error_free(err);
        }
        throw AssetError(msg);
    }
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle.get(), nullptr, nullptr, nullptr, nullptr,
                                         &hasViewBox, &viewBox);
    // Without a viewBox there is no declared area to fit to the caller's rectangle.
    if (!hasViewBox) throw AssetError(origin + ": the SVG needs a viewBox");
    const RsvgRectangle viewport{x, y, w, h};
    // err can be reused because it is still null after a successful load, as GLib requires.
    if (!rsvg_handle_render_document(handle.get(), cr, &viewport, &err)) {
        std::string msg = origin + ": cannot render SVG";
        if (err) {
            msg += ": " + trimmed(err->message);
            g_error_free(err);
        }
        throw AssetError(msg);
    }
}

}  // namespace assetgen
