// Recipes of the vehicle images: "vehicles.image" draws one file of
// vehicleImages() (its row's param is the file name) through VehicleArt.
#include "tools/assetgen/recipes/vehicles.h"

#include "tools/assetgen/recipe.h"
#include "tools/assetgen/recipes/vehicle_art.h"

namespace assetgen {

namespace {

const VehicleImage& imageNamed(const std::string& file) {
    for (const VehicleImage& image : vehicleImages())
        if (image.file == file) return image;
    throw AssetError("vehicle art: no vehicle image \"" + file + "\"");
}

void drawVehicleImage(cairo_t* cr, const RecipeInput& in) {
    const VehicleArt art(in);
    art.draw(cr, imageNamed(in.param()));
}

}  // namespace

void appendVehicleRows(std::vector<AssetSpec>& rows) {
    for (const VehicleImage& image : vehicleImages())
        rows.push_back({image.file,
                        {image.width, image.height},
                        Format::Png,
                        "vehicles.image",
                        image.sources,
                        image.file});
}

ASSETGEN_RECIPE("vehicles.image", drawVehicleImage);

}  // namespace assetgen
