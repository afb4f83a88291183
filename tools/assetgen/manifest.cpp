// Every file the game loads. One row per file (pictures get their "@2x" and
// "@4x" variants from `scales`). Keep each area's rows in its own section and
// append within it, so that engineers adding rows at once rarely collide.
// A size that a game data table decides is read from that table, never typed.
#include "tools/assetgen/manifest.h"

#include "tools/assetgen/recipes/vehicles.h"
#include "tools/assetgen/recipes/jigsaw_assets.h"
#include "tools/assetgen/recipes/puzzles.h"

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
        {"back.jpg", {387, 322}, Jpeg, "svg", {"board/back.svg"}},
        {"puzzleback2.png", {693, 360}, Png, "board.frame", {"board/frame.svg"}},
        {"backbutton.png", {63, 64}, Png, "svg", {"board/backbutton.svg"}},
        {"sirenbutton.png", {63, 64}, Png, "svg", {"board/sirenbutton.svg"}},
        {"hornbutton.png", {63, 64}, Png, "svg", {"board/hornbutton.svg"}},
        {"wheelbutton.png", {63, 64}, Png, "svg", {"board/wheelbutton.svg"}},
        {"randomize.png", {36, 33}, Png, "svg", {"board/randomize.svg"}},
        {"star.png", {32, 32}, Png, "svg", {"board/star.svg"}},
        {"confetti.png", {32, 32}, Png, "svg", {"board/confetti.svg"}},
        {"colored_stars.png", {128, 128}, Png, "svg", {"board/colored_stars.svg"}},

        // ---- particle textures
        {"snow.png", {64, 64}, Png, "svg", {"particles/snow.svg"}},
        {"smoke.png", {128, 128}, Png, "svg", {"particles/smoke.svg"}},
        {"flame2.png", {128, 128}, Png, "svg", {"particles/flame2.svg"}},

        // ---- scenery
        {"trees.png", {384, 181}, Png, "svg", {"scenery/trees.svg"}},
        {"texture.png", {385, 320}, Png, "svg", {"scenery/texture.svg"}},
        {"windmill.png", {75, 150}, Png, "svg", {"scenery/windmill.svg"}},
        {"spinner.png", {45, 45}, Png, "svg", {"scenery/spinner.svg"}},
        {"yellowline.png", {47, 5}, Png, "svg", {"scenery/yellowline.svg"}},
        {"tree1.png", {84, 163}, Png, "svg", {"scenery/tree1.svg"}},
        {"tree2.png", {55, 113}, Png, "svg", {"scenery/tree2.svg"}},
        {"tree3.png", {101, 197}, Png, "svg", {"scenery/tree3.svg"}},
        // Reward backdrops (385 x 320, the board window); puzzle pictures are
        // composed over the same SVGs (art/scenery/covers/<name>.svg).
        {"metro.jpg", {385, 320}, Jpeg, "svg", {"scenery/covers/metro.svg"}},
        {"forestcover.jpg", {385, 320}, Jpeg, "svg", {"scenery/covers/forestcover.svg"}},
        {"farm.jpg", {385, 320}, Jpeg, "svg", {"scenery/covers/farm.svg"}},
        {"snowhills.jpg", {385, 320}, Jpeg, "svg", {"scenery/covers/snowhills.svg"}},
        {"sky.jpg", {385, 320}, Jpeg, "svg", {"scenery/covers/sky.svg"}},
        {"mountain.jpg", {385, 320}, Jpeg, "svg", {"scenery/covers/mountain.svg"}},
        {"lake.jpg", {385, 320}, Jpeg, "svg", {"scenery/covers/lake.svg"}},

        // ---- vehicles (carsprites/)

        // ---- puzzle pictures, masks, outlines, covers, thumbnails (appended below)

        // ---- title, settings panel, parents' page, banner
        {"titlepage.jpg", {693, 360}, Jpeg, "svg", {"menu/titlepage.svg"}},
        {"parentscircle.png", {155, 77}, Png, "svg", {"menu/parentscircle.svg"}},
        {"parents-button-en.png", {112, 28}, Png, "svg", {"menu/parents-button-en.svg"}},
        {"settingsbutton.png", {57, 58}, Png, "svg", {"menu/settingsbutton.svg"}},
        {"plain-banner.png", {270, 75}, Png, "svg", {"menu/plain-banner.svg"}},
        {"ad1pic.jpg", {170, 144}, Jpeg, "svg", {"menu/ad1pic.svg"}},
        {"cancelbutton.png", {37, 37}, Png, "svg", {"menu/cancelbutton.svg"}},
        {"blankpuz.jpg", {162, 132}, Jpeg, "svg", {"menu/blankpuz.svg"}},
        {"arrowwhite.png", {63, 64}, Png, "svg", {"menu/arrowwhite.svg"}},
        {"creditspage.jpg", {693, 360}, Jpeg, "svg", {"menu/creditspage.svg"}},
        {"ratebutton.png", {355, 58}, Png, "svg", {"menu/ratebutton.svg"}},
        {"ad1pic2.png", {105, 88}, Png, "svg", {"menu/ad1pic2.svg"}},
        {"ad3pic2.png", {105, 88}, Png, "svg", {"menu/ad3pic2.svg"}},
        {"ad5pic2.png", {105, 88}, Png, "svg", {"menu/ad5pic2.svg"}},
        {"ad6pic2.png", {105, 88}, Png, "svg", {"menu/ad6pic2.svg"}},
        {"ad7pic2.png", {105, 88}, Png, "svg", {"menu/ad7pic2.svg"}},
        {"ad8pic2.png", {105, 88}, Png, "svg", {"menu/ad8pic2.svg"}},

        // ---- sounds
        sound("splashblink"),
        sound("chime"),
        sound("applause"),
        sound("boing2"),
        sound("return1"),
        sound("button"),
        sound("siren"),
        sound("doublehorn"),
        sound("vwhorn"),
        sound("bulldozer"),
        sound("pop"),
    };
    // The house banner's words, one picture per language the game shows.
    for (const char* language : {"en", "fr", "it", "de", "es", "pt", "zh-Hans", "zh-Hant", "ja",
                                 "ko", "sv", "da", "nl", "nb", "fi", "ru", "ar"})
        rows.push_back({std::string("ad1-") + language + ".png",
                        {365, 163},
                        Png,
                        "menu.bannerwords",
                        {"menu/banner-text.txt"},
                        language});
    appendVehicleRows(rows);  // carsprites/: sheets, wheels, puff
    // Generated from the piece tables: one mask per piece, one outline per count.
    for (AssetSpec& row : jigsawRows()) rows.push_back(std::move(row));
    // Puzzle pictures, thumbnails and covers, composed over the rows above.
    for (AssetSpec& row : puzzleRows(rows)) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

const std::vector<AssetSpec>& manifest() {
    static const std::vector<AssetSpec> rows = build();
    return rows;
}

}  // namespace assetgen
