// The two recipes most rows use: an SVG source rendered as it is, and a
// sound recipe run through the synthesiser.
#include "tools/assetgen/recipe.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

std::string svgFile(const RecipeInput& in) {
    return in.svgSource(0);
}

Sound synthFile(const RecipeInput& in) {
    return synthesise(in.source(0), in.sourcePath(0));
}

}  // namespace

ASSETGEN_RECIPE("svg", svgFile);
ASSETGEN_RECIPE("synth", synthFile);

}  // namespace assetgen
