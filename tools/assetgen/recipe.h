// The recipe interface: how a manifest row's recipe name becomes pixels or
// samples. Recipes live in recipes/<area>.cpp and register themselves with
// ASSETGEN_RECIPE, so adding one means adding a file, not editing a list.
#pragma once

#include <cairo.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "tools/assetgen/asset.h"
#include "tools/assetgen/palette.h"

namespace assetgen {

// Thrown by anything that reads or renders a source; the generator adds the
// output name and fails the build with the message.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Everything a recipe may look at. Sources are read through here only, so
// the generator's change detection sees every input.
class RecipeInput {
  public:
    RecipeInput(const AssetSpec& asset, int scale, const Palette& palette, std::string artDir);

    const AssetSpec& asset() const { return asset_; }
    Size size() const { return asset_.size; }  // logical points
    int scale() const { return scale_; }
    Size pixels() const { return {asset_.size.w * scale_, asset_.size.h * scale_}; }
    const std::string& param() const { return asset_.param; }
    const Palette& palette() const { return palette_; }

    // Raw text of the row's i-th source; throws naming the file if missing.
    std::string source(size_t i = 0) const;
    // The i-th source with palette names substituted ("{{red}}" -> "#e8413c").
    std::string svgSource(size_t i = 0) const;
    // Path of the i-th source (for messages).
    std::string sourcePath(size_t i = 0) const;

  private:
    const AssetSpec& asset_;
    int scale_;
    const Palette& palette_;
    std::string artDir_;
};

// Draws into a context already scaled so that one unit is one logical point;
// the surface is size() points and starts fully transparent.
using DrawRecipe = void (*)(cairo_t* cr, const RecipeInput& in);
// Returns an SVG document whose viewBox spans the logical size.
using SvgRecipe = std::string (*)(const RecipeInput& in);
// Returns mono samples at 44.1 kHz in [-1, 1]; the writer normalises them.
struct Sound {
    std::vector<float> samples;
    bool loop = false;  // made to loop: the first sample follows the last
};
using SoundRecipe = Sound (*)(const RecipeInput& in);

using Recipe = std::variant<DrawRecipe, SvgRecipe, SoundRecipe>;

bool registerRecipe(const char* name, Recipe recipe);
// nullptr when no recipe has that name.
const Recipe* findRecipe(const std::string& name);
std::vector<std::string> recipeNames();

// Renders an SVG document into `cr` so that its viewBox fills the rectangle
// (x, y, w, h) in the context's current units. `origin` names the document
// in error messages.
void renderSvg(cairo_t* cr, const std::string& svg, double x, double y, double w, double h,
               const std::string& origin);

}  // namespace assetgen

#define ASSETGEN_CONCAT_(a, b) a##b
#define ASSETGEN_CONCAT(a, b) ASSETGEN_CONCAT_(a, b)
// ASSETGEN_RECIPE("area.thing", function): registers a recipe at start-up.
#define ASSETGEN_RECIPE(name, fn)                                                   \
    [[maybe_unused]] static const bool ASSETGEN_CONCAT(assetgenRecipe_, __LINE__) = \
        ::assetgen::registerRecipe(name, ::assetgen::Recipe{fn})
