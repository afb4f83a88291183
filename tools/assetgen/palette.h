// The one palette every picture shares: art/palette.txt, "name #rrggbb" a
// line. SVG sources say "{{name}}" and recipes ask by name.
#pragma once

#include <map>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1
};

class Palette {
  public:
    Palette() = default;
    // Throws AssetError naming `origin` on a malformed line or a duplicate name.
    static Palette parse(const std::string& text, const std::string& origin);
    static Palette load(const std::string& path);

    bool has(const std::string& name) const { return colours_.count(name) != 0; }
    // Throws AssetError for an unknown name.
    const std::string& hex(const std::string& name) const;
    Rgb rgb(const std::string& name) const;
    // Replaces every "{{name}}" in `text`; an unknown name throws naming `origin`.
    std::string substitute(const std::string& text, const std::string& origin) const;
    const std::string& text() const { return text_; }
    const std::map<std::string, std::string>& colours() const { return colours_; }

  private:
    std::map<std::string, std::string> colours_;
    std::string text_;
};

}  // namespace assetgen
