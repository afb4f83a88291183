// Every file the game loads. One row per file (pictures get their "@2x" and
// "@4x" variants from `scales`). Keep each area's rows in its own section and
// append within it, so that engineers adding rows at once rarely collide.
// A size that a game data table decides is read from that table, never typed.
#include "tools/assetgen/manifest.h"

namespace assetgen {

namespace {

constexpr Format Png = Format::Png;
constexpr Format Jpeg = Format::Jpeg;
constexpr Format Wav = Format::Wav;

// A sound made by our synthesiser from art/sounds/<stem>.txt.
AssetSpec sound(const std::string& stem) {
    return {stem + ".wav", {}, Wav, "synth", {"sounds/" + stem + ".txt"}};
}

std::vector<AssetSpec> build() {
    std::vector<AssetSpec> rows = {
        // ---- start-up splash
        {"splashscreen.jpg", {693, 360}, Jpeg, "svg", {"splash/splashscreen.svg"}},
        {"splasheyes.png", {41, 14}, Png, "svg", {"splash/splasheyes.svg"}},
        {"splasheyesclosed.png", {41, 14}, Png, "svg", {"splash/splasheyesclosed.svg"}},
        {"splashmouth.png", {43, 20}, Png, "svg", {"splash/splashmouth.svg"}},

        // ---- board, buttons, rewards (shared art)

        // ---- particle textures

        // ---- scenery

        // ---- vehicles (carsprites/)

        // ---- puzzle pictures, masks, outlines, covers, thumbnails

        // ---- title, settings panel, parents' page, banner

        // ---- sounds
        sound("splashblink"),
    };
    return rows;
}

}  // namespace

const std::vector<AssetSpec>& manifest() {
    static const std::vector<AssetSpec> rows = build();
    return rows;
}

}  // namespace assetgen
