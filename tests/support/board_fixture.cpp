/*
 * Builds one puzzle scene on a headless runtime and plays it with queued touches. The constructor
 * first fills a temporary folder with the files the build's asset folder lacks, then makes the
 * runtime, the settings box and the services, and last the scene that is built on them. Drags
 * start from the scene's own piece state and the input system's hit test. Sounds are read back
 * from the audio log, while requested scene changes are only recorded by a callback.
 */
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/input/input.h"
#include "game/board/particle_board_effects.h"
#include "game/board/reward_feature.h"
#include "game/effects/particletime.h"
#include "game/pieces/piecesets.h"

namespace boardtest {

namespace fs = std::filesystem;
using engine::Color;

namespace {

// Writes a mono 16-bit PCM tone. For 0.5 seconds that is 22050 samples and 44100 data bytes, and
// the RIFF size is 36 more because it counts the 44-byte header without its first 8 bytes.
void writeWav(const fs::path& file, double seconds) {
    const std::uint32_t rate = 44100;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))));
}

// An empty `assets` path means no build folder, so each file counts as lacking and gets written.
bool have(const fs::path& assets, const std::string& name) {
    return !assets.empty() && fs::exists(assets / name);
}

// A picture with a colour per region, so pieces can be told apart on screen.
Color picturePixel(int x, int y, int w, int h) {
    const float u = float(x) / float(w), v = float(y) / float(h);
    // Cells are fractions of the picture, 8 across and 6 down, so every scale shows the same
    // pattern: x = 50 of 385 and x = 100 of 770 both fall in column 1.
    const bool check = ((x * 8 / w) + (y * 6 / h)) % 2 == 0;
    return {0.3f + 0.6f * u, check ? 0.75f : 0.45f, 0.3f + 0.6f * v, 1};
}

}  // namespace

void writeFixtureAssets(const fs::path& dir, const fs::path& assets, int puzzle, int pieces,
                        bool fourX) {
    struct Solid {
        const char* name;
        int w, h;
        Color colour;
    };
    const Solid solids[] = {
        {"back.jpg", 387, 322, {0.95f, 0.92f, 0.85f, 1}},
        {"randomize.png", 36, 33, {0.2f, 0.7f, 0.3f, 1}},
        {"backbutton.png", 63, 64, {0.9f, 0.5f, 0.1f, 1}},
        {"sirenbutton.png", 63, 64, {0.9f, 0.1f, 0.1f, 1}},
        {"hornbutton.png", 63, 64, {0.1f, 0.3f, 0.9f, 1}},
        {"wheelbutton.png", 63, 64, {0.3f, 0.3f, 0.3f, 1}},
        {"star.png", 32, 32, {1, 0.85f, 0.1f, 1}},
    };
    for (const Solid& s : solids)
        if (!have(assets, s.name)) harness::writeSolidPng(dir / s.name, s.w, s.h, s.colour);
    if (!have(assets, "puzzleback2.png"))
        // The frame, with a window over the board (95..480 x 0..320 on screen).
        harness::writePng(dir / "puzzleback2.png", 693, 360, [](int x, int y) {
            const bool window = x >= 201 && x < 587 && y >= 20 && y < 340;
            return window ? Color{0, 0, 0, 0} : Color{0.45f, 0.3f, 0.2f, 1};
        });
    const pellimore::SceneConfig& record = *pellimore::sceneconfig(puzzle);
    const std::string cover(record.coverpicture);
    if (!have(assets, cover))
        harness::writePng(dir / cover, 385, 320, [](int, int y) {
            return y > 230 ? Color{0.45f, 0.45f, 0.5f, 1}
                           : Color{0.5f, 0.8f, 1.0f - 0.3f * float(y) / 320, 1};
        });
    for (const std::string& suffix : {std::string(), std::string("@2x"), std::string("@4x")}) {
        if (suffix == "@4x" && !fourX) continue;
        const std::string name = pellimore::pictureName(puzzle, suffix);
        const int f = suffix.empty() ? 1 : suffix == "@2x" ? 2 : 4;
        if (!have(assets, name))
            harness::writePng(dir / name, 385 * f, 320 * f,
                              [f](int x, int y) { return picturePixel(x, y, 385 * f, 320 * f); });
    }
    const pellimore::PieceLayout* layout = pellimore::pieceLayout(pieces);
    if (layout) {
        const std::string outline = pellimore::outlineName(pieces);
        if (!have(assets, outline))
            harness::writePng(dir / outline, 388, 320, [layout](int x, int y) {
                // True for a single pixel at the start of each column or row. With 3 columns, x =
                // 0, 130 and 259 give 0, 2 and 1, all below 3, while x = 129 gives 387 and draws
                // no column line.
                const bool line = (x * layout->columns) % 388 < layout->columns ||
                                  (y * layout->rows) % 320 < layout->rows;
                return line ? Color{0.1f, 0.1f, 0.1f, 0.8f} : Color{0, 0, 0, 0};
            });
        for (int factor : {2, 4}) {
            if (factor == 4 && !fourX) continue;
            const std::string suffix = factor == 2 ? "@2x" : "@4x";
            for (int k = 1; k <= pieces; ++k) {
                const std::string name = pellimore::maskName(pieces, k, suffix);
                if (have(assets, name)) continue;
                const pellimore::PieceRect& fr = layout->piece(k).frame;
                harness::writeSolidPng(dir / name, fr.width * factor, fr.height * factor,
                                       {1, 1, 1, 1});
            }
        }
    }
    for (const char* sound :
         {"chime.wav", "applause.wav", "boing2.wav", "return1.wav", "button.wav", "siren.wav",
          "doublehorn.wav", "vwhorn.wav", "bulldozer.wav", "pop.wav"})
        if (!have(assets, sound)) writeWav(dir / sound, 0.5);
}

}  // namespace boardtest

namespace boardtest {

namespace {

fs::path builtAssets() {
#ifdef PELLIMORE_ASSETS_DIR
    return PELLIMORE_ASSETS_DIR;
#else
    return {};
#endif
}

}  // namespace

BoardFixture::BoardFixture(BoardOptions options) {
    const fs::path assets = builtAssets();
    // Keeps the JSON type the test chose, so a setting can be stored as number, text or boolean. A
    // string goes in without quotes, a number as a double, and anything else as its JSON text.
    auto stored = [](const nlohmann::json& v) -> engine::storage::Value {
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number()) return v.get<double>();
        return v.is_string() ? v.get<std::string>() : v.dump();
    };
    const engine::storage::Value pieces = stored(options.pieces);
    const engine::storage::Value margin = stored(options.margin);
    // Only a JSON number picks the asset set. The text "12" is stored as it is, but the files are
    // written for 9 pieces, as they are for a number that has no layout.
    const int count = options.pieces.is_number() ? options.pieces.get<int>() : 9;
    const bool fourX = options.contentScale >= 3;
    writeFixtureAssets(dir_.path(), assets, options.puzzle,
                       pellimore::pieceLayout(count) ? count : 9, fourX);
    engine::RuntimeOptions ro =
        harness::headlessOptions(options.windowWidth, options.windowHeight, options.contentScale);
    ro.readAssetEnv = false;
    ro.assetPaths.push_back(dir_.path());
    ro.dataDir = dir_ / "data";
    harness_ = std::make_unique<harness::Harness>(std::move(ro));

    // The run's own sound service, which the particle engine plays through too.
    audio_ = &engine::audio::audio(h().rt());
    engine::storage::StorageConfig sc;
    sc.dataDir = dir_ / "data";
    sc.documentsDir = dir_ / "docs";
    fs::create_directories(sc.dataDir);
    fs::create_directories(sc.documentsDir);
    storage_ = std::make_unique<engine::storage::Storage>(sc);
    engine::storage::Box& box = storage_->box("settings");
    box.store("numberofpieces", pieces);
    box.store("backhelp", options.backhelp);
    box.store("outline", options.outline);
    box.store("margin", margin);

    if (options.realParticles) {
        particles_ = std::make_unique<pellimore::board::ParticleBoardEffects>(h().rt());
        vehicles_.makeSmoke = [this](const std::string& name) {
            pellimore::particletime::maketractorsmoke(h().rt(), name);
        };
    } else {
        vehicles_.makeSmoke = [this](const std::string& name) { effects_.addSmoke(name); };
    }
    // The callbacks hold `this`, so the fixture must stay at its address. switchscene_ is read at
    // each call, so a test can flip it in mid-run, and a requested scene name is only added to
    // changes_.
    services_ = std::make_unique<pellimore::board::BoardServices>(pellimore::board::BoardServices{
        h().rt(),
        *audio_,
        box,
        [this] { return switchscene_; },
        [this](const std::string& name) { changes_.push_back(name); },
        vehicles_,
        particles_ ? *particles_ : static_cast<pellimore::board::BoardEffects&>(effects_),
    });
    puzzle_ = options.puzzle;
    const pellimore::SceneConfig& record = *pellimore::sceneconfig(options.puzzle);
    scene_ = std::make_unique<pellimore::board::PuzzleScene>(*services_, record,
                                                             std::move(options.features));
    group_ = scene_->create();
    h().stage().insert(group_);
    h().frames(1);
}

BoardOptions withGameFeatures(int puzzle) {
    BoardOptions o;
    o.puzzle = puzzle;
    o.features = pellimore::board::makeRewardFeatures(*pellimore::sceneconfig(puzzle));
    return o;
}

// Runtime, storage and recorded changes are kept, so the new scene meets the settings as the old
// one left them. It gets no reward features, since those of the options were moved into the first
// scene.
void BoardFixture::rebuild() {
    scene_.reset();
    group_->removeSelf();
    group_.reset();
    scene_ = std::make_unique<pellimore::board::PuzzleScene>(
        *services_, *pellimore::sceneconfig(puzzle_),
        std::vector<std::unique_ptr<pellimore::board::RewardFeature>>{});
    group_ = scene_->create();
    h().stage().insert(group_);
}

// scene_ is null afterwards, so piece queries and drags have to wait for a rebuild().
void BoardFixture::destroyScene() {
    scene_.reset();
}

void BoardFixture::removeGroup() {
    if (group_) group_->removeSelf();
}

// The scene goes first, while the services and the runtime it was built on still exist. dir_ is
// the first member, so its folder is removed last, after the storage and the runtime.
BoardFixture::~BoardFixture() {
    scene_.reset();
    if (group_) group_->removeSelf();
}

engine::Point BoardFixture::piecePos(int k) const {
    const pellimore::board::PieceState& p = scene_->pieceState(k);
    return {static_cast<float>(p.pos.x), static_cast<float>(p.pos.y)};
}

engine::Point BoardFixture::target(int k) const {
    const pellimore::PiecePoint t = scene_->pieceRow(k).target;
    return {static_cast<float>(t.x), static_cast<float>(t.y)};
}

engine::Point BoardFixture::grabPoint(int k) const {
    // The anchor may lie in a notch of the piece's shape: take the nearest point
    // where a touch reaches the piece itself.
    const auto image = scene_->pieceImage(k);
    const engine::Point at = piecePos(k);
    // Searches square rings around the anchor in half-point steps: r = 2 tries points 1 away, and
    // r = 40 reaches 20. The check below skips the inside of a ring, which smaller values of r
    // have already tried.
    for (int r = 0; r <= 40; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const float x = at.x + float(dx) * 0.5f, y = at.y + float(dy) * 0.5f;
                // The piece must be the first target, so a spot where another object comes before
                // it does not count.
                const auto targets = harness_->rt().input().touchTargetsAt(x, y);
                if (!targets.empty() && targets.front() == image) return {x, y};
            }
    // Marks the test as failed without stopping it, and the anchor is returned so the caller can
    // go on.
    ADD_FAILURE() << "no point of piece " << k << " takes a touch";
    return at;
}

void BoardFixture::dragPiece(int k, engine::Point to, engine::TouchId id) {
    // The piece follows the finger at the offset it was grabbed at, so the
    // finger ends at `to` plus that offset.
    const engine::Point at = piecePos(k);
    const engine::Point from = grabPoint(k);
    // With the anchor at (100, 50), grabbed at (101, 50) and `to` at (200, 80), the finger ends at
    // (201, 80).
    const engine::Point end{to.x + from.x - at.x, to.y + from.y - at.y};
    std::vector<engine::Point> path;
    for (int i = 0; i <= 4; ++i)
        path.push_back(
            {from.x + (end.x - from.x) * float(i) / 4, from.y + (end.y - from.y) * float(i) / 4});
    h().drag(path, id);
}

std::vector<int> BoardFixture::trayPieces() const {
    std::vector<int> out;
    for (int k = 1; k <= scene_->pieceCount(); ++k) {
        const auto& p = scene_->pieceState(k);
        if (p.picked && !p.placed && p.visible) out.push_back(k);
    }
    return out;
}

void BoardFixture::solve() {
    // The tray is read again each round, because refilled pieces may have joined it. The limit of
    // 200 rounds ends the loop if the tray never empties.
    for (int guard = 0; guard < 200; ++guard) {
        const std::vector<int> tray = trayPieces();
        if (tray.empty()) return;
        const int k = tray.front();
        // Let a piece that is still gliding settle first.
        h().frames(20);
        dragPiece(k, target(k));
        // A failed ASSERT leaves only this method, so the caller goes on; it also keeps a piece
        // that will not snap from being dragged again and again.
        ASSERT_TRUE(scene_->pieceState(k).placed) << "piece " << k << " did not snap";
    }
}

std::vector<std::string> BoardFixture::played() const {
    std::vector<std::string> out;
    // The log holds other kinds of event too, which are left out. A file played twice is listed
    // twice.
    for (const auto& e : audio_->log())
        if (e.kind == engine::audio::AudioEvent::Kind::Play) out.push_back(e.file);
    return out;
}

int BoardFixture::drawIndex(const engine::DisplayObject& object) const {
    return static_cast<int>(group_->indexOf(object));
}

}  // namespace boardtest
