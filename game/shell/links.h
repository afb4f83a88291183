// Outbound link targets per store flavour, read at run time from the links file ("links.json",
// installed with the assets), and the rule of which addresses may be opened at all.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/flavour.h"

namespace shell {

inline constexpr std::string_view kLinksFile = "links.json";

struct Links {
    std::string rate;         // this app's page in the store ("Rate This App", the rate button)
    std::string moreApps;     // the store's list of the maker's apps
    std::string banner;       // what the title's banner hold opens
    std::string website;      // the producer's web site
    std::string illustrator;  // the illustrator's web site
    std::vector<std::string> storeTiles;  // store product ids of the more-apps tiles (Nook)
};

// Only https: and the store schemes the flavours use may be opened: the system service's one
// allow-list (engine::platform::isAllowedUrl, url_rule.h).
bool isOpenableLink(std::string_view url);

// The links of one flavour from the text of a links file. Entries that are missing, not text or
// not openable come back empty (with a diagnostic); a file that is not JSON gives nullopt.
std::optional<Links> parseLinks(std::string_view json, Flavour flavour);

// Reads the links file from the first folder that has it; empty links when none is found.
Links loadLinks(const std::vector<std::filesystem::path>& folders, Flavour flavour);

}  // namespace shell
