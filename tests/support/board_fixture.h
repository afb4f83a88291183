// A puzzle scene on the headless runtime with everything it needs: fixture
// images and sounds for any file the build has not generated, a settings box
// in a temporary folder, stand-in vehicles and effects, and records of the
// scene changes it asks for.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/storage/storage.h"
#include "game/board/puzzle_scene.h"
#include "support/harness.h"
#include "support/placeholder_effects.h"
#include "support/placeholder_vehicles.h"

namespace boardtest {

struct BoardOptions {
    int puzzle = 1;
    // Stored as given (a number, a text or a boolean).
    nlohmann::json pieces = 9;
    bool backhelp = true;
    bool outline = true;
    nlohmann::json margin = 40;
    double contentScale = 0;  // 0: the window's own (one pixel per point)
    int windowWidth = 480, windowHeight = 320;
    // The runtime's particle engine instead of the recording stand-in.
    bool realParticles = false;
    std::vector<std::unique_ptr<pellimore::board::RewardFeature>> features;
};

// The options of puzzle `puzzle` with the reward features of the game's own table.
BoardOptions withGameFeatures(int puzzle);

class BoardFixture {
  public:
    explicit BoardFixture(BoardOptions options = {});
    ~BoardFixture();

    harness::Harness& h() { return *harness_; }
    // Builds the scene again from scratch in the same runtime (the old one goes
    // without its leave sequence, as on quitting).
    void rebuild();
    // The scene object goes without its leave sequence; its group stays on
    // the stage (the app closing).
    void destroyScene();
    // The group leaves the stage as the scene manager clears a view; the
    // scene object stays.
    void removeGroup();
    pellimore::board::PuzzleScene& scene() { return *scene_; }
    engine::Group& group() { return *group_; }
    engine::audio::Audio& audio() { return *audio_; }
    pellimore::board::PlaceholderVehicles& vehicles() { return vehicles_; }
    pellimore::board::PlaceholderEffects& effects() { return effects_; }
    bool& switchscene() { return switchscene_; }
    const std::vector<std::string>& changes() const { return changes_; }

    // Where piece k's anchor lies now, and its target.
    engine::Point piecePos(int k) const;
    engine::Point target(int k) const;
    // A content point where a touch reaches piece k, next to its anchor.
    engine::Point grabPoint(int k) const;
    // Drags piece k from where it lies to `to` over a few frames and lifts.
    void dragPiece(int k, engine::Point to, engine::TouchId id = 0);
    // Drags every piece onto its target, refilled ones included, in tray order.
    void solve();
    // The pieces lying in the tray now (dealt, unplaced, shown).
    std::vector<int> trayPieces() const;
    // Files played since the log was last cleared, in order.
    std::vector<std::string> played() const;
    int drawIndex(const engine::DisplayObject& object) const;

  private:
    harness::TempDir dir_;
    std::unique_ptr<harness::Harness> harness_;
    engine::audio::Audio* audio_ = nullptr;
    std::unique_ptr<engine::storage::Storage> storage_;
    pellimore::board::PlaceholderVehicles vehicles_;
    pellimore::board::PlaceholderEffects effects_;
    std::unique_ptr<pellimore::board::BoardEffects> particles_;
    bool switchscene_ = false;
    std::vector<std::string> changes_;
    std::unique_ptr<pellimore::board::BoardServices> services_;
    int puzzle_ = 1;
    std::unique_ptr<pellimore::board::PuzzleScene> scene_;
    std::shared_ptr<engine::Group> group_;
};

// Writes every image and sound a puzzle scene of that puzzle and piece count
// loads that `assets` lacks into `dir` (the 4x pictures only when asked).
void writeFixtureAssets(const std::filesystem::path& dir, const std::filesystem::path& assets,
                        int puzzle, int pieces, bool fourX);

}  // namespace boardtest
