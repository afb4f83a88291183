// Every file a puzzle record and the piece tables name is made by the asset
// generator, at the variants the board asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/pieces/piecesets.h"
#include "game/puzzles/puzzles.h"
#include "game/puzzles/scenery.h"

namespace pellimore {
namespace {

// Every file name the generator writes, from its manifest.json.
std::set<std::string> generatedFiles() {
    std::ifstream in(std::string(PELLIMORE_ASSETS_DIR) + "/manifest.json");
    std::set<std::string> files;
    if (!in) return files;
    const nlohmann::json rows = nlohmann::json::parse(in);
    for (const auto& row : rows)
        for (const auto& file : row.at("files")) files.insert(file.get<std::string>());
    return files;
}

TEST(PuzzleAssets, RecordPicturesAndPieceFilesAreGenerated) {
    const std::set<std::string> files = generatedFiles();
    ASSERT_FALSE(files.empty()) << "no manifest.json in " << PELLIMORE_ASSETS_DIR;
    auto expectFile = [&](const std::string& name) { EXPECT_TRUE(files.count(name)) << name; };
    for (int n = 1; n <= puzzleCount; ++n) {
        const SceneConfig& c = *sceneconfig(n);
        // The help picture, both piece sheets, the thumbnail and the cover.
        for (std::string_view suffix : {"", "@2x", "@4x"}) expectFile(pictureName(n, suffix));
        expectFile(thumbnailName(n));
        // The reward slots' images, at every variant the content scale may pick.
        for (std::string_view image : {c.sirenimage, c.hornimage}) {
            const std::string name(image);
            for (std::string_view suffix : {"", "@2x", "@4x"})
                expectFile(name.substr(0, name.size() - 4) + std::string(suffix) + ".png");
        }
        expectFile(std::string(c.coverpicture));
        for (std::string_view suffix : {"@2x", "@4x"}) {
            const std::string cover(c.coverpicture);
            expectFile(cover.substr(0, cover.size() - 4) + std::string(suffix) + ".jpg");
        }
    }
    // Every scenery slot's image that some record switches on.
    for (const ScenerySlot& slot : sceneryslots) expectFile(std::string(slot.image));
    for (const PieceLayout& layout : pieceLayouts) {
        for (int k = 1; k <= layout.count; ++k)
            for (const ResolutionVariant* r : {&resolution2x, &resolution4x})
                expectFile(maskName(layout.count, k, r->ressuffix));
        expectFile(outlineName(layout.count));
    }
}

}  // namespace
}  // namespace pellimore
