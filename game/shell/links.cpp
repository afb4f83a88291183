/*
 * Reads the links of one flavour out of a JSON file. loadLinks finds the file, parseLinks picks
 * each address from the flavour's own section or else from "shared", and readLink rejects what is
 * not text or may not be opened. A rejected entry becomes an empty string, the same as a missing
 * one, so callers have one case to test.
 */
#include "game/shell/links.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/url_rule.h"
#include "game/shell/log.h"

namespace shell {
namespace {

std::string readLink(const nlohmann::json& section, const char* key, std::string_view flavour) {
    auto it = section.find(key);
    if (it == section.end()) return {};
    if (!it->is_string()) {
        logFault("links", std::string(flavour) + "." + key + " is not a text; ignored");
        return {};
    }
    std::string url = it->get<std::string>();
    // An empty text passes without a diagnostic, so an entry can be left blank on purpose.
    if (!url.empty() && !isOpenableLink(url)) {
        logFault("links", std::string(flavour) + "." + key + " '" + url +
                              "' is not an https or store address; ignored");
        return {};
    }
    return url;
}

}  // namespace

bool isOpenableLink(std::string_view url) {
    // One rule for the whole game: the one the system service applies when it opens a link.
    return engine::platform::isAllowedUrl(url);
}

std::optional<Links> parseLinks(std::string_view text, Flavour flavour) {
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logFault("links", "the links file is not a JSON object");
        return std::nullopt;
    }
    const std::string name(flavourName(flavour));
    Links links;
    // Shared entries first; a flavour's own section may override them.
    const nlohmann::json empty = nlohmann::json::object();
    // contains() comes first because operator[] on a non-const object would insert a null under a
    // missing key.
    const auto& shared =
        doc.contains("shared") && doc["shared"].is_object() ? doc["shared"] : empty;
    const auto& own = doc.contains(name) && doc[name].is_object() ? doc[name] : empty;
    auto pick = [&](const char* key) {
        std::string v = readLink(own, key, name);
        // An own entry that readLink rejected also falls back to the shared one, and a blank own
        // entry cannot switch a shared link off.
        return v.empty() ? readLink(shared, key, "shared") : v;
    };
    links.rate = pick("rate");
    links.moreApps = pick("moreapps");
    links.banner = pick("banner");
    links.website = pick("website");
    links.illustrator = pick("illustrator");
    // Tiles come from the flavour's own section alone, with no shared fallback; ids that are not
    // text are dropped silently.
    if (auto it = own.find("storetiles"); it != own.end() && it->is_array()) {
        for (const auto& id : *it)
            if (id.is_string()) links.storeTiles.push_back(id.get<std::string>());
    }
    return links;
}

Links loadLinks(const std::vector<std::filesystem::path>& folders, Flavour flavour) {
    for (const auto& folder : folders) {
        std::ifstream in(folder / kLinksFile, std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        if (auto links = parseLinks(text.str(), flavour)) return *links;
        // The first file that opens decides: if it does not parse, later folders are not tried.
        return {};
    }
    logFault("links", std::string("no ") + std::string(kLinksFile) + " found; links open nothing");
    return {};
}

}  // namespace shell
