// Vehicle art: draws the ten vehicle sprite sheets, the wheel images and the
// smoke puff from their SVG sources, cut exactly to the frame tables of
// game/vehicles/carsprites, and composes whole vehicles into other pictures
// (puzzle pictures, covers) so that they match the animated rigs.
//
// Sources (paths under art/):
//   vehicles/<sheet>.svg  fire, police, purplecar, redvw, yellowvw, tealcar, tractor,
//                         plane1, plane2, penguin: drawn on the vehicle's untrimmed
//                         canvas (viewBox 0 0 canvasW canvasH), one <g> per frame whose
//                         id is the frame name with hyphens for spaces ("fire truck eye"
//                         -> id="fire-truck-eye"). A wheel frame may have no layer: it is
//                         then filled with the rig's wheel image.
//   vehicles/<wheel>.svg  fwheel1, fwheel2, policetire, purplewheel, redvwwheel, tealwheel,
//                         fronttractorwheel, backtractorwheel; particles/puff.svg. Each on
//                         a 100 x 100 viewBox stretched to the image's size in points.
//
// Composing a vehicle into a picture (a recipe of another area):
//   const VehicleArt art(in);                       // reads the row's own sources
//   art.drawVehicle(cr, pellimore::Vehicle::firetruck, x, y, scale, mirrored);
// draws the rig as it looks at rest (body, open eyes, resting siren light, resting wing,
// scarf, earmuffs, unturned wheels) with the canvas centre at (x, y) in cr's units:
// where a rig group at (x, y) shows it in the scene. The row must list the vehicle's
// sources: append vehicleSources(vehicle) to its `sources`.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/vehicles/carsprites/rigs.h"
#include "tools/assetgen/recipe.h"

namespace assetgen {

// "fire truck eye" -> "fire-truck-eye".
std::string layerId(std::string_view frameName);

// One image file the vehicle art makes, at its base size in points.
struct VehicleImage {
    std::string file;  // "carsprites/fire.png", "carsprites/fwheel1.png", ...
    int width = 0;
    int height = 0;
    std::optional<pellimore::Vehicle>
        sheet;  // the vehicle of a sprite sheet; none for a single image
    std::vector<std::string> sources;
};

// Every file the vehicle art makes: ten sheets, eight wheel images, the puff.
const std::vector<VehicleImage>& vehicleImages();

// The art files (under art/) that drawing vehicle `v` reads.
std::vector<std::string> vehicleSources(pellimore::Vehicle v);

class VehicleArt {
  public:
    // Reads an art file's SVG text (palette already substituted) by its path.
    using Reader = std::function<std::string(const std::string& artPath)>;
    explicit VehicleArt(Reader reader);
    // Reads through a recipe's input, so the generator sees every source used.
    explicit VehicleArt(const RecipeInput& in);
    ~VehicleArt();
    VehicleArt(const VehicleArt&) = delete;
    VehicleArt& operator=(const VehicleArt&) = delete;

    // Draws the image in points into a clear context: a sheet packed to its frame
    // table, or a wheel or puff image. Throws AssetError naming a faulty source.
    void draw(cairo_t* cr, const VehicleImage& image) const;

    // Draws vehicle `v` at rest, canvas centre at (x, y), `scale` across and
    // down, flipped horizontally when `mirrored`.
    void drawVehicle(cairo_t* cr, pellimore::Vehicle v, double x, double y, double scale,
                     bool mirrored) const;

  private:
    struct Svg;
    Reader reader_;
    mutable std::map<std::string, std::unique_ptr<Svg>, std::less<>> loaded_;

    const Svg& svg(const std::string& artPath) const;
    void drawFrame(cairo_t* cr, const pellimore::carsprites::RigLayout& rig, int frame) const;
    void drawStretched(cairo_t* cr, const std::string& artPath, double width, double height) const;
};

}  // namespace assetgen
