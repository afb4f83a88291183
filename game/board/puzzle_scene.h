// The puzzle scene: one scene for the twelve names "puzzle1".."puzzle12",
// made different by its record. It builds the board, the tray and the hidden
// reward scene, runs the piece play and the reward frame, and leaves for the
// title. Reward features plug in through RewardFeature.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/connection.h"
#include "engine/core/random.h"
#include "engine/core/scope.h"
#include "engine/input/touch.h"
#include "game/board/board_services.h"
#include "game/board/board_settings.h"
#include "game/board/owned_channel.h"
#include "game/board/piece_rules.h"
#include "game/board/press_button.h"
#include "game/board/reward_feature.h"
#include "game/pieces/piecesets.h"

namespace engine {
class Image;
class ImageSheet;
}  // namespace engine

namespace pellimore::board {

// The start channels of the scene's sound owners.
inline constexpr int kHornChannel = 19;
inline constexpr int kSirenChannel = 20;
inline constexpr int kTwoVehicleSirenChannel = 14;
inline constexpr int kEngineChannel = 20;
inline constexpr int kPassingSirenChannel = 15;

// What every puzzle's set-up shows or reads at once and keeps for the run (the masks of the
// stored piece count, the board's frame), decoded ahead in the frames of another scene that
// draw nothing: a puzzle's first visit then costs what a later one does.
void prepareBoard(engine::Runtime& rt, const engine::storage::Box& settings);
// For a puzzle about to be asked for: the board's frame and the outline of the stored count, held
// as runs decoded ahead, unpacked into their textures now (side by side, joined), so that the
// puzzle's set-up finds them made. They live while the holder does, or the puzzle takes them.
std::shared_ptr<const void> readyBoard(engine::Runtime& rt, const engine::storage::Box& settings);

class PuzzleScene final : public RewardScene {
  public:
    PuzzleScene(BoardServices services, const SceneConfig& record,
                std::vector<std::unique_ptr<RewardFeature>> features);
    ~PuzzleScene() override;
    PuzzleScene(const PuzzleScene&) = delete;
    PuzzleScene& operator=(const PuzzleScene&) = delete;

    // `new`: builds the whole scene in its set-up order and returns its group.
    std::shared_ptr<engine::Group> create();

    // RewardScene
    engine::Runtime& runtime() override { return services_.runtime; }
    engine::Group& group() override { return *group_; }
    const SceneConfig& record() const override { return record_; }
    VehicleState& vehicle(Vehicle v) override { return vehicles_[static_cast<size_t>(v)]; }
    SceneryTable& scenery() override { return scenery_; }
    engine::DisplayObject& sirenbutton() override;
    engine::DisplayObject& hornbutton() override;
    DriveState& drive() override { return drive_; }
    VehicleOps& vehicleOps() override { return services_.vehicles; }
    BoardEffects& effects() override { return services_.effects; }
    engine::audio::Audio& audio() override { return services_.audio; }
    const SceneSounds& sounds() const override { return sceneSounds_; }
    OwnedChannel& channel(SoundOwner owner) override {
        return channels_.at(static_cast<size_t>(owner));
    }
    engine::Scope& scope() override { return scope_; }
    void onSoundFinished(std::function<void(int channel)> fn) override;
    int random(int lo, int hi) override { return rng_.range(lo, hi); }

    // Read by tests and benchmarks.
    const BoardSettings& settings() const { return settings_; }
    const ResolutionVariant& resolution() const { return *resolution_; }
    int pieceCount() const { return settings_.numberofpieces; }
    const PieceState& pieceState(int k) const { return pieces_[static_cast<size_t>(k - 1)]; }
    const PieceRow& pieceRow(int k) const { return layout_->piece(k); }
    std::shared_ptr<engine::Image> pieceImage(int k) const;
    int placedcount() const { return tray_ ? tray_->placedcount() : 0; }
    bool rewardactive() const { return rewardactive_; }
    bool starsactive() const { return starsactive_; }
    const std::vector<std::shared_ptr<engine::Image>>& stars() const { return stars_; }
    bool leaving() const { return leaving_; }
    // Piece k holds the touch focus of the drag under way (`isFocus`).
    bool dragged(int k) const { return drags_.at(static_cast<size_t>(k - 1)).isFocus; }
    // No drag is under way.
    bool dragfree() const { return dragfree_; }

  private:
    // Set-up, in order.
    void loadSounds();
    void readSettings();
    void buildRigs();
    void buildScenery();
    void buildPieces();
    void buildFixedObjects();
    void insertRewardLayer();
    void addListeners();

    // Piece play.
    bool piecetouched(int k, const engine::TouchEvent& e);
    void pickUp(int k, const engine::TouchEvent& e);
    void drop(int k);
    void snap(int k);
    void applyPiece(int k);
    void applyAllPieces();
    void randomize();

    // Completion and the reward frame.
    void checkcomplete();
    void revealEntry(Reveal entry);
    void puzzleframe();
    void rewardStep();
    void perVehicleStep();
    void starStep();
    void spawnstar();
    bool startouched(size_t star, const engine::TouchEvent& e);

    // Buttons and leaving.
    void sirenPressed();
    void hornPressed();
    void listenforback();
    void leave();
    void cleanupthesounds();
    void removeallthelisteners();

    void raise(const std::shared_ptr<engine::DisplayObject>& object);
    void play(engine::audio::SoundId sound);

    BoardServices services_;
    // Everything scheduled for this visit; ends with the group or the scene.
    engine::Scope scope_;
    const SceneConfig& record_;
    std::vector<std::unique_ptr<RewardFeature>> features_;
    // The features that run at each place of the reward frame, in table order.
    std::array<std::vector<RewardFeature*>, static_cast<size_t>(RewardSlot::Count)> slotSteps_;
    std::map<Reveal, RewardFeature*> revealOwners_;
    RewardFeature* upperRightOwner_ = nullptr;
    RewardFeature* hornOwner_ = nullptr;

    std::shared_ptr<engine::Group> group_;
    engine::Random rng_;
    BoardSettings settings_;

    // Sounds, in load order.
    struct LoadedSound {
        std::string file;
        engine::audio::SoundId id;
    };
    std::vector<LoadedSound> sounds_;
    engine::audio::SoundId chime_, applause_, boing_, return_, button_, pop_;
    SceneSounds sceneSounds_;
    std::vector<OwnedChannel> channels_;  // by SoundOwner
    DriveState drive_;

    std::array<VehicleState, vehicleCount> vehicles_;
    SceneryTable scenery_;

    const ResolutionVariant* resolution_ = nullptr;
    const PieceLayout* layout_ = nullptr;
    Scales scales_{0.5, 0.1};
    std::shared_ptr<engine::ImageSheet> sheet_;
    std::vector<PieceState> pieces_;
    std::vector<std::shared_ptr<engine::Image>> pieceImages_;
    std::vector<engine::Connection> pieceListeners_;
    std::optional<Tray> tray_;
    // Until completion one finger works the board: a drag holds the focus of
    // every touch, and `dragfree` keeps a drag from restarting itself.
    struct PieceDrag {
        bool isFocus = false;
        Point grab;  // touch minus piece position at pick-up
    };
    std::vector<PieceDrag> drags_;
    bool dragfree_ = true;

    std::shared_ptr<engine::DisplayObject> boardback_, boardframe_, helppicture_, outlineimage_,
        randomizebutton_, backbutton_, sirenbutton_, hornbutton_, cover_, sparkle_, confetti_;
    PressButton randomizePress_, backPress_, sirenPress_, hornPress_;

    bool starsactive_ = false;
    bool rewardactive_ = false;
    bool leaving_ = false;
    std::vector<std::shared_ptr<engine::Image>> stars_;
    std::vector<engine::Connection> starListeners_;
    std::vector<double> starSpeeds_;

    engine::Connection listenforback_, puzzleframe_, sirenListener_, hornListener_, backListener_,
        randomizeListener_;
};

}  // namespace pellimore::board
