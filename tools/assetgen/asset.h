// What one generated file is: its name, logical size, format and the recipe
// that makes it. The manifest (manifest.h) is a table of these.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Size {
    int w = 0;
    int h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

enum class Format { Png, Jpeg, Wav };

// The content scales a picture is rendered at. 1 is written under the plain
// name, 2 and 4 under "name@2x.ext" and "name@4x.ext".
using Scales = std::vector<int>;
inline const Scales kAllScales{1, 2, 4};

struct AssetSpec {
    std::string name;                  // output name at 1x, relative, e.g. "carsprites/fire.png"
    Size size;                         // logical size in points; {0, 0} for sounds
    Format format = Format::Png;       // must agree with the name's extension
    std::string recipe;                // registered recipe name (see recipe.h)
    std::vector<std::string> sources;  // files under art/ the recipe reads
    std::string param = {};            // free text for the recipe (a vehicle, a piece index...)
    Scales scales = kAllScales;        // ignored for sounds
};

bool isPicture(const AssetSpec& a);

// "puzzle7.jpg", 2 -> "puzzle7@2x.jpg"; scale 1 keeps the name.
std::string variantName(const std::string& name, int scale);

// Every file a row produces: one per scale for pictures, one for a sound.
std::vector<std::string> outputNames(const AssetSpec& a);

const char* formatName(Format f);

}  // namespace assetgen
