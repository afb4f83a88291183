/*
 * Works out from a manifest row whether it is a picture and which output files its scales lead to.
 */
#include "tools/assetgen/asset.h"

namespace assetgen {

bool isPicture(const AssetSpec& a) {
    return a.format != Format::Wav;
}

std::string variantName(const std::string& name, int scale) {
    if (scale == 1) return name;
    const auto slash = name.find_last_of('/');
    auto dot = name.find_last_of('.');
    // A dot in a folder name is no extension: "a.b/c" at scale 2 becomes "a.b/c@2x", with the
    // suffix at the very end.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = name.size();
    return name.substr(0, dot) + "@" + std::to_string(scale) + "x" + name.substr(dot);
}

std::vector<std::string> outputNames(const AssetSpec& a) {
    if (!isPicture(a)) return {a.name};
    std::vector<std::string> names;
    for (int s : a.scales) names.push_back(variantName(a.name, s));
    return names;
}

const char* formatName(Format f) {
    switch (f) {
        case Format::Png:
            return "png";
        case Format::Jpeg:
            return "jpeg";
        case Format::Wav:
            return "wav";
    }
    return "?";
}

}  // namespace assetgen
