/*
 * Turns palette text into a map from names to "#rrggbb" strings and answers lookups from it. load
 * reads the whole file and hands it to parse, which throws at the first bad line, so no
 * half-filled palette reaches a caller. The lookups and substitute only read the map, and throw
 * AssetError for a name it lacks rather than fall back to a default colour.
 */
#include "tools/assetgen/palette.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "tools/assetgen/recipe.h"

namespace assetgen {

namespace {

bool isHexColour(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

Palette Palette::parse(const std::string& text, const std::string& origin) {
    Palette p;
    p.text_ = text;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Colours hold a '#' too, so it marks a comment only as the first non-blank character:
        // "red #e8413c" is data, "  # reds" is skipped.
        if (auto hash = line.find('#');
            hash != std::string::npos && hash == line.find_first_not_of(" \t"))
            continue;  // a comment line
        std::istringstream fields(line);
        std::string name, colour;
        if (!(fields >> name)) continue;
        const std::string where = origin + ":" + std::to_string(lineNo);
        if (!(fields >> colour) || !isHexColour(colour))
            throw AssetError(where + ": expected \"name #rrggbb\"");
        if (!p.colours_.emplace(name, colour).second)
            throw AssetError(where + ": colour \"" + name + "\" defined twice");
    }
    return p;
}

Palette Palette::load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw AssetError(path + ": cannot read the palette");
    std::ostringstream s;
    s << f.rdbuf();
    return parse(s.str(), path);
}

const std::string& Palette::hex(const std::string& name) const {
    auto it = colours_.find(name);
    if (it == colours_.end()) throw AssetError("unknown palette colour \"" + name + "\"");
    return it->second;
}

Rgb Palette::rgb(const std::string& name) const {
    const std::string& h = hex(name);
    // Channel i starts at character 1 + 2i: in "#e8413c", channel 1 is "41", 65, so about 0.255.
    // parse has checked the digits, so stoi cannot fail on them.
    auto channel = [&](int i) { return std::stoi(h.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
    return {channel(0), channel(1), channel(2)};
}

std::string Palette::substitute(const std::string& text, const std::string& origin) const {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        const size_t open = text.find("{{", pos);
        if (open == std::string::npos) break;
        const size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) throw AssetError(origin + ": unclosed \"{{\"");
        // The name is taken exactly, blanks included: "{{ red }}" does not find "red".
        const std::string name = text.substr(open + 2, close - open - 2);
        auto it = colours_.find(name);
        if (it == colours_.end())
            throw AssetError(origin + ": unknown palette colour \"" + name + "\"");
        out.append(text, pos, open - pos);
        out += it->second;
        // The search resumes after the closing braces, so inserted text is not scanned again.
        pos = close + 2;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace assetgen
