// Puzzle pictures, thumbnails and covers. A puzzle picture is its reward scene
// as it stands the moment the last piece snaps: the cover, then every reveal
// entry of the record in order (scenery slots at their set-up places, vehicles
// at rest at their entries), so nothing jumps when the pieces give way to it.
//   "puzzles.picture"   param N: 385 x 320, the picture (and piece sheets) of puzzle N
//   "puzzles.thumbnail" param N: 182 x 138, the title's thumbnail of puzzle N
//   "puzzles.sample"    param N: 162 x 132, the settings panel's piece-count
//                       sample ("puz2set.jpg" shows puzzle 2) in the blank
//                       board's dark rim
// The cover and the scenery images are drawn through their own manifest rows,
// so the picture shows exactly the files the reward scene loads.
#include "tools/assetgen/recipes/puzzles.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "game/pieces/piecetypes.h"
#include "game/puzzles/puzzles.h"
#include "game/puzzles/scenery.h"
#include "game/puzzles/scenery_rules.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/recipe.h"
#include "tools/assetgen/recipes/vehicle_art.h"

namespace assetgen {
namespace {

using pellimore::Reveal;
using pellimore::SceneConfig;
using pellimore::ScenerySlot;

constexpr int thumbnailWidth = 182;
constexpr int thumbnailHeight = 138;
constexpr int sampleWidth = 162;
constexpr int sampleHeight = 132;
constexpr int samplePuzzle = 2;

const SceneConfig& recordOf(const RecipeInput& in) {
    const SceneConfig* record = pellimore::sceneconfig(std::atoi(in.param().c_str()));
    if (!record) throw AssetError("recipe \"" + in.asset().recipe + "\": no puzzle " + in.param());
    return *record;
}

// The scenery slots a reveal entry raises, in slot order: the reward scene's own map.
std::vector<const ScenerySlot*> slotsOf(Reveal r) {
    std::vector<const ScenerySlot*> slots;
    for (int n : pellimore::revealSlots(r)) slots.push_back(&pellimore::scenerySlot(n));
    return slots;
}

const AssetSpec* rowNamed(const std::vector<AssetSpec>& rows, std::string_view name) {
    for (const AssetSpec& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

// The art folder, recovered from the row's first source path.
std::string artDirOf(const RecipeInput& in) {
    const std::string path = in.sourcePath(0);
    return path.substr(0, path.size() - in.asset().sources[0].size() - 1);
}

// Draws image `name` into the rectangle through its own manifest row.
void drawImage(cairo_t* cr, const RecipeInput& in, std::string_view name, double x, double y,
               double w, double h) {
    const AssetSpec* row = rowNamed(manifest(), name);
    if (!row)
        throw AssetError("row \"" + in.asset().name + "\" shows " + std::string(name) +
                         ", which no manifest row makes");
    const Recipe* recipe = findRecipe(row->recipe);
    if (!recipe) throw AssetError(std::string(name) + ": unknown recipe \"" + row->recipe + "\"");
    const RecipeInput other(*row, in.scale(), in.palette(), artDirOf(in));
    if (auto* svg = std::get_if<SvgRecipe>(recipe)) {
        renderSvg(cr, (*svg)(other), x, y, w, h, std::string(name));
        return;
    }
    if (auto* draw = std::get_if<DrawRecipe>(recipe)) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w / row->size.w, h / row->size.h);
        cairo_rectangle(cr, 0, 0, row->size.w, row->size.h);
        cairo_clip(cr);
        cairo_push_group(cr);
        (*draw)(cr, other);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
    }
    throw AssetError(std::string(name) + ": not a picture");
}

void drawSlot(cairo_t* cr, const RecipeInput& in, const SceneConfig& record, const ScenerySlot& s) {
    const double y = pellimore::sceneryY(record, s);
    const double w = s.width * s.scale, h = s.height * s.scale;
    if (s.anchor == pellimore::SceneryAnchor::foot)
        drawImage(cr, in, s.image, s.x - w / 2, y - h, w, h);
    else
        drawImage(cr, in, s.image, s.x - w / 2, y - h / 2, w, h);
}

// A mirrored rig, drawn upright on a scratch surface with the same transform
// and then painted flipped about its x (the SVG renderer refuses a flipped matrix).
void drawMirrored(cairo_t* cr, const VehicleArt& art, pellimore::Vehicle v,
                  const pellimore::VehicleEntry& e) {
    cairo_surface_t* target = cairo_get_group_target(cr);
    cairo_surface_t* scratch = cairo_surface_create_similar_image(
        target, CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(target),
        cairo_image_surface_get_height(target));
    cairo_t* sc = cairo_create(scratch);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(sc, &m);
    try {
        art.drawVehicle(sc, v, e.x, e.y, e.scale, false);
    } catch (...) {
        cairo_destroy(sc);
        cairo_surface_destroy(scratch);
        throw;
    }
    cairo_destroy(sc);
    double axisX = e.x, axisY = e.y;
    cairo_user_to_device(cr, &axisX, &axisY);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(scratch);
    cairo_matrix_t flip;
    cairo_matrix_init(&flip, -1, 0, 0, 1, 2 * axisX, 0);
    cairo_pattern_set_matrix(pattern, &flip);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(scratch);
}

// The reward scene at its first frame, in content points, clipped to the board window.
void composeScene(cairo_t* cr, const RecipeInput& in, const SceneConfig& record) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, pellimore::pictureWidth, pellimore::pictureHeight);
    cairo_clip(cr);
    drawImage(cr, in, record.coverpicture, 0, 0, pellimore::pictureWidth, pellimore::pictureHeight);
    cairo_translate(cr, -pellimore::pictureLeft, -pellimore::pictureTop);
    const VehicleArt art(in);
    for (Reveal r : record.revealorder) {
        if (pellimore::isVehicle(r)) {
            const pellimore::Vehicle v = pellimore::revealedVehicle(r);
            const pellimore::VehicleEntry& e = record.entry(v);
            if (e.mirrored)
                drawMirrored(cr, art, v, e);
            else
                art.drawVehicle(cr, v, e.x, e.y, e.scale, false);
            continue;
        }
        for (const ScenerySlot* slot : slotsOf(r)) drawSlot(cr, in, record, *slot);
    }
    cairo_restore(cr);
}

void drawPicture(cairo_t* cr, const RecipeInput& in) {
    composeScene(cr, in, recordOf(in));
}

// A rectangle of `w` x `h` points with round corners, `inset` in from its edges.
void roundedRect(cairo_t* cr, double w, double h, double inset, double radius) {
    const double x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -1.5708, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, 1.5708);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, 1.5708, 3.14159);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, 3.14159, 4.71239);
    cairo_close_path(cr);
}

// The picture scaled to fill a w x h box, cut evenly at the top and bottom.
void composeFilling(cairo_t* cr, const RecipeInput& in, double w, double h) {
    const double scale = std::max(w / pellimore::pictureWidth, h / pellimore::pictureHeight);
    cairo_save(cr);
    cairo_translate(cr, (w - pellimore::pictureWidth * scale) / 2,
                    (h - pellimore::pictureHeight * scale) / 2);
    cairo_scale(cr, scale, scale);
    composeScene(cr, in, recordOf(in));
    cairo_restore(cr);
}

void drawThumbnail(cairo_t* cr, const RecipeInput& in) {
    // The picture in a white rounded frame.
    composeFilling(cr, in, thumbnailWidth, thumbnailHeight);
    const Rgb white = in.palette().rgb("white");
    const Rgb dark = in.palette().rgb("outline");
    // White border: the whole rectangle minus the rounded window.
    cairo_rectangle(cr, 0, 0, thumbnailWidth, thumbnailHeight);
    roundedRect(cr, thumbnailWidth, thumbnailHeight, 5, 12);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, white.r, white.g, white.b);
    cairo_fill(cr);
    roundedRect(cr, thumbnailWidth, thumbnailHeight, 5, 12);
    cairo_set_source_rgb(cr, dark.r, dark.g, dark.b);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Cut like the thumbnail; the outline overlays the panel lays over it cover
// the picture, so only a thin rim like the blank board's frames it.
void drawSample(cairo_t* cr, const RecipeInput& in) {
    const Rgb dark = in.palette().rgb("outline");
    cairo_set_source_rgb(cr, dark.r, dark.g, dark.b);
    cairo_paint(cr);
    roundedRect(cr, sampleWidth, sampleHeight, 3, 6);
    cairo_clip(cr);
    composeFilling(cr, in, sampleWidth, sampleHeight);
}

// Every source a picture of `record` reads: the cover's and the scenery's rows'
// sources and the vehicles' art, so that a change to any of them remakes it.
std::vector<std::string> sourcesOf(const SceneConfig& record,
                                   const std::vector<AssetSpec>& earlier) {
    std::vector<std::string> sources;
    std::set<std::string> seen;
    auto add = [&](const std::string& s) {
        if (seen.insert(s).second) sources.push_back(s);
    };
    auto addRow = [&](std::string_view name) {
        const AssetSpec* row = rowNamed(earlier, name);
        if (!row)
            throw AssetError("puzzle " + std::to_string(record.puzzlenumber) + " shows " +
                             std::string(name) + ", which no earlier manifest row makes");
        for (const std::string& s : row->sources) add(s);
    };
    addRow(record.coverpicture);
    for (Reveal r : record.revealorder) {
        if (pellimore::isVehicle(r)) {
            for (const std::string& s : vehicleSources(pellimore::revealedVehicle(r))) add(s);
            continue;
        }
        for (const ScenerySlot* slot : slotsOf(r)) addRow(slot->image);
    }
    return sources;
}

}  // namespace

std::vector<AssetSpec> puzzleRows(const std::vector<AssetSpec>& earlier) {
    std::vector<AssetSpec> rows;
    for (int n = 1; n <= pellimore::puzzleCount; ++n) {
        const SceneConfig& record = *pellimore::sceneconfig(n);
        const std::string number = std::to_string(n);
        const std::vector<std::string> sources = sourcesOf(record, earlier);
        rows.push_back({pellimore::pictureName(n),
                        {pellimore::pictureWidth, pellimore::pictureHeight},
                        Format::Jpeg,
                        "puzzles.picture",
                        sources,
                        number});
        rows.push_back({pellimore::thumbnailName(n),
                        {thumbnailWidth, thumbnailHeight},
                        Format::Jpeg,
                        "puzzles.thumbnail",
                        sources,
                        number});
    }
    rows.push_back({"puz2set.jpg",
                    {sampleWidth, sampleHeight},
                    Format::Jpeg,
                    "puzzles.sample",
                    sourcesOf(*pellimore::sceneconfig(samplePuzzle), earlier),
                    std::to_string(samplePuzzle)});
    return rows;
}

ASSETGEN_RECIPE("puzzles.sample", drawSample);
ASSETGEN_RECIPE("puzzles.picture", drawPicture);
ASSETGEN_RECIPE("puzzles.thumbnail", drawThumbnail);

}  // namespace assetgen
