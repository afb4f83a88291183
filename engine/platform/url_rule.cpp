#include "engine/platform/url_rule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine::platform {

namespace {

// The web over TLS and the store schemes the game's links use.
constexpr std::array kAllowedSchemes = {"https", "market", "samsungapps", "zune", "amzn"};

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool isAllowedUrl(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    // Control characters and spaces have no place in a link and could smuggle
    // arguments to whatever handles it.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string scheme = lower(url.substr(0, colon));
    if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end())
        return false;
    std::string_view rest = url.substr(colon + 1);
    if (rest.empty()) return false;
    if (scheme == "https") {
        // A web link needs a host: "https://host...".
        if (rest.substr(0, 2) != "//" || rest.size() <= 2 || rest[2] == '/') return false;
    }
    return true;
}

}  // namespace engine::platform
