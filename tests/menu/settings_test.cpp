// The settings panel: opens with the stored settings, each sample stores its new value at once,
// the Save arrow saves the box and brings the carousel back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/text.h"
#include "engine/storage/storage.h"
#include "menu_fixture.h"

namespace {

using menutest::bootToTitle;
using menutest::object;

// With the banner on the settings button (and then the Save arrow) stands near (35, 270).
constexpr float kSettingsX = 35, kSettingsY = 270;
constexpr float kSampleY = 150;
constexpr float kPiecesX = 83, kBackgroundX = 240, kOutlineX = 397;

std::string textOf(harness::BootedApp& app, const char* name) {
    return static_cast<engine::Text&>(object(app, name)).text();
}

void openPanel(harness::BootedApp& app) {
    app.tap(kSettingsX, kSettingsY);
    app.frames(20);  // the 600 ms fade
}

TEST(SettingsPanel, ADragFromTheBackgroundEndingOnTheSettingsButtonOpensNothing) {
    auto app = bootToTitle();
    app->drag({{240, 40}, {120, 150}, {kSettingsX, kSettingsY}});
    app->frames(20);
    EXPECT_EQ(object(*app, "savearrow").alpha, 0);
    EXPECT_EQ(object(*app, "settingsbutton").alpha, 1);
}

TEST(SettingsPanel, OpensShowingTheDefaultSettings) {
    auto app = bootToTitle();
    openPanel(*app);
    EXPECT_EQ(object(*app, "pieceoverlay9").alpha, 1);
    for (const char* other :
         {"pieceoverlay12", "pieceoverlay16", "pieceoverlay20", "pieceoverlay24"})
        EXPECT_EQ(object(*app, other).alpha, 0) << other;
    EXPECT_EQ(textOf(*app, "numbertext"), "9");
    EXPECT_FLOAT_EQ(object(*app, "backgroundoverlay").alpha, 0.3f);
    EXPECT_EQ(object(*app, "outlineoverlay").alpha, 1);
    EXPECT_EQ(textOf(*app, "backgroundstate"), "On");
    EXPECT_EQ(textOf(*app, "outlinestate"), "On");
    EXPECT_EQ(object(*app, "thumbnail1").alpha, 0);
    EXPECT_FALSE(object(*app, "thumbnail1").hasTouchListeners());
}

// A text of the row is drawn smaller than its table size (22 for all six in English) only when at
// that size it would run into its neighbour: then it takes the largest half-point size at which
// it does not. Checked with the widest contents the row can show ("24", "Off").
TEST(SettingsPanel, EnglishRowShrinksOnlyWhatWouldOverflow) {
    auto app = bootToTitle();
    openPanel(*app);
    const char* names[] = {"numbertext",      "pieceslabel",  "backgroundlabel",
                           "backgroundstate", "outlinelabel", "outlinestate"};
    std::vector<engine::Text*> row;
    for (const char* name : names) row.push_back(&static_cast<engine::Text&>(object(*app, name)));
    // The number and "Pieces" stand by their left edge (38 and 68), the others by their centre.
    auto setText = [](engine::Text& t, const char* text, float left) {
        t.setText(text);
        t.x = left + t.width() / 2;
    };
    setText(*row[0], "24", 38);
    row[3]->setText("Off");
    row[5]->setText("Off");
    auto overlaps = [&](std::size_t i) {
        const float left = row[i]->x - row[i]->width() / 2, right = row[i]->x + row[i]->width() / 2;
        if (left < 0 || right > 480) return true;
        for (std::size_t j = 0; j < row.size(); ++j) {
            if (j == i) continue;
            const float l = row[j]->x - row[j]->width() / 2, r = row[j]->x + row[j]->width() / 2;
            if (left < r && l < right) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const float size = row[i]->style().size;
        EXPECT_FALSE(overlaps(i));
        if (size == 22) continue;
        EXPECT_LT(size, 22);
        const bool byLeft = i < 2;
        const float left = row[i]->x - row[i]->width() / 2;
        row[i]->setSize(size + 0.5f);
        if (byLeft) row[i]->x = left + row[i]->width() / 2;
        EXPECT_TRUE(overlaps(i)) << "drawn at " << size << " where " << size + 0.5f << " fits";
        row[i]->setSize(size);
        if (byLeft) row[i]->x = left + row[i]->width() / 2;
    }
    // In English all six fit at their table size, so all six keep it.
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i]->style().size, 22) << names[i];
}

struct SampleCase {
    const char* what;
    float x;
    const char* key;
    // The stored value after each of five taps.
    std::vector<engine::storage::Value> values;
};

class SampleTaps : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleTaps, EachTapStoresTheNewValueAtOnce) {
    const SampleCase& c = GetParam();
    auto app = bootToTitle();
    openPanel(*app);
    for (size_t i = 0; i < c.values.size(); ++i) {
        app->tap(c.x, kSampleY);
        EXPECT_EQ(app->app().settings().retrieve(c.key), c.values[i]) << "tap " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SettingsPanel, SampleTaps,
    testing::Values(SampleCase{"pieces", kPiecesX, "numberofpieces", {12, 16, 20, 24, 9}},
                    SampleCase{"backhelp", kBackgroundX, "backhelp", {false, true, false}},
                    SampleCase{"outline", kOutlineX, "outline", {false, true, false}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SettingsPanel, ThePieceSampleShowsExactlyOneOverlayAndTheCount) {
    auto app = bootToTitle();
    openPanel(*app);
    for (int count : {12, 16, 20, 24, 9}) {
        app->tap(kPiecesX, kSampleY);
        int shown = 0;
        for (int c : {9, 12, 16, 20, 24})
            if (object(*app, "pieceoverlay" + std::to_string(c)).alpha > 0) {
                ++shown;
                EXPECT_EQ(c, count);
            }
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(textOf(*app, "numbertext"), std::to_string(count));
    }
}

TEST(SettingsPanel, SwitchesShowTheirStateAndOverlay) {
    auto app = bootToTitle();
    openPanel(*app);
    app->tap(kBackgroundX, kSampleY);
    EXPECT_EQ(object(*app, "backgroundoverlay").alpha, 0);
    EXPECT_EQ(textOf(*app, "backgroundstate"), "Off");
    app->tap(kBackgroundX, kSampleY);
    EXPECT_FLOAT_EQ(object(*app, "backgroundoverlay").alpha, 0.3f);
    EXPECT_EQ(textOf(*app, "backgroundstate"), "On");
    app->tap(kOutlineX, kSampleY);
    EXPECT_EQ(object(*app, "outlineoverlay").alpha, 0);
    EXPECT_EQ(textOf(*app, "outlinestate"), "Off");
    // Samples never dim, and act on their release wherever the finger is.
    app->touchDown(0, kOutlineX, kSampleY);
    app->frames(1);
    EXPECT_EQ(object(*app, "outlinesample").alpha, 1);
    app->touchMove(0, 20, 20);
    app->frames(1);
    app->touchUp(0, 20, 20);
    app->frames(1);
    EXPECT_EQ(textOf(*app, "outlinestate"), "On");
}

TEST(SettingsPanel, SaveWritesTheBoxToDiskAndBringsTheCarouselBack) {
    harness::TempDir dir;
    auto app = bootToTitle({.dataDir = dir.path()});
    app->drag({{300, 161}, {250, 161}, {150, 161}});
    const float place = menutest::thumbX(*app, 1);
    openPanel(*app);
    app->tap(kPiecesX, kSampleY);              // 12
    app->tap(kPiecesX, kSampleY);              // 16
    app->tap(kBackgroundX, kSampleY);          // off
    app->tap(kSettingsX - 1, kSettingsY - 1);  // the Save arrow
    app->frames(20);
    // What another reader of the folder sees: the saved file.
    engine::storage::StorageConfig config;
    config.dataDir = config.documentsDir = dir.path();
    engine::storage::Storage disk(config);
    engine::storage::Box& saved = disk.box("settings");
    EXPECT_EQ(saved.number("numberofpieces"), 16);
    EXPECT_FALSE(saved.boolean("backhelp", true));
    EXPECT_TRUE(saved.boolean("outline", false));
    EXPECT_EQ(menutest::thumbX(*app, 1), place);
    EXPECT_EQ(object(*app, "thumbnail1").alpha, 1);
    EXPECT_EQ(object(*app, "savearrow").alpha, 0);
    // Tapping and dragging the carousel work again.
    app->drag({{300, 161}, {280, 161}, {260, 161}});
    EXPECT_LT(menutest::thumbX(*app, 1), place);
}

TEST(SettingsPanel, APuzzleBuiltAfterwardsUsesTheSavedSettings) {
    auto app = bootToTitle();
    openPanel(*app);
    app->tap(kPiecesX, kSampleY);      // 12
    app->tap(kPiecesX, kSampleY);      // 16
    app->tap(kBackgroundX, kSampleY);  // no help picture
    app->tap(kSettingsX - 1, kSettingsY - 1);
    app->frames(20);
    app->tap(menutest::thumbX(*app, 1), 161);
    ASSERT_EQ(menutest::sceneAfterLeaving(*app), "puzzle1");
    EXPECT_NE(app->find("piece16"), nullptr);
    EXPECT_EQ(app->find("piece17"), nullptr);
    EXPECT_EQ(app->find("helppicture"), nullptr);
    EXPECT_NE(app->find("outlineimage"), nullptr);
}

TEST(SettingsPanel, TheParentsGateWorksWhileItIsOpenAndLeavingSavesItsValues) {
    harness::TempDir dir;
    auto app = bootToTitle({.dataDir = dir.path()});
    openPanel(*app);
    app->tap(kOutlineX, kSampleY);  // stored, not saved
    app->hold(400, 278, 102);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "credits2");
    engine::storage::StorageConfig config;
    config.dataDir = config.documentsDir = dir.path();
    engine::storage::Storage disk(config);
    EXPECT_FALSE(disk.box("settings").boolean("outline", true));
    app->back();
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "title");
    EXPECT_EQ(object(*app, "savearrow").alpha, 0) << "a new title starts with the panel closed";
    EXPECT_EQ(object(*app, "thumbnail1").alpha, 1);
}

// Saved, a new piece count has its masks decoded in the title's frames that draw nothing, as
// the count stored at launch has, so that the next puzzle need not decode them.
TEST(SettingsPanel, TheCountSavedHasItsMasksDecodedAhead) {
    auto app = bootToTitle();
    openPanel(*app);
    app->tap(kPiecesX, kSampleY);  // 12
    app->tap(kPiecesX, kSampleY);  // 16
    app->tap(kSettingsX - 1, kSettingsY - 1);
    menutest::standUntilWorkAheadDone(*app);
    auto& cache = app->rt().images();
    for (int k = 1; k <= 16; ++k)
        EXPECT_NE(cache.cachedMask("16p" + std::to_string(k) + "@2x.png"), nullptr) << k;
    EXPECT_EQ(cache.cachedMask("12p1@2x.png"), nullptr) << "a count passed over, not saved";
}

// What a parent sees on the panel, frame by frame: opened, every piece count, both switches off
// and on, closed by Save; with the picture decodes it took.
struct PanelRecord {
    std::vector<std::uint64_t> frames;
    std::size_t decodes = 0;
};

PanelRecord playPanel(int scale, bool decodedAhead) {
    harness::BootOptions o;
    o.runtime = harness::headlessOptions(480 * scale, 320 * scale);
    auto app = harness::bootApp(std::move(o));
    if (decodedAhead) {
        app->toTitle();
    } else {
        // Dropped while the change to the title holds the queue, before any frame decodes ahead.
        while (!app->game().handedOver()) app->frames(1);
        app->rt().images().dropAhead();
        // Only the panel's pictures go undecoded: what the title decodes ahead for a puzzle is
        // asked for again, as in the other run.
        app->app().prepareScene("puzzle1");
        app->settle();
    }
    app->frames(60);  // the banner has faded in
    menutest::standUntilWorkAheadDone(*app);
    for (const char* name : {"pieceoverlay9", "pieceoverlay12", "pieceoverlay16", "pieceoverlay20",
                             "pieceoverlay24", "outlineoverlay"}) {
        const auto& data = static_cast<engine::Image&>(object(*app, name)).data();
        EXPECT_FALSE(data->holdsPixels()) << name << ": the closed panel holds no pixels";
        EXPECT_EQ(data->holdsPacked(), decodedAhead) << name;
    }
    PanelRecord r;
    const std::size_t before = app->rt().images().decodeCount();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app->frames(1);
            r.frames.push_back(app->frameHash());
        }
    };
    auto tap = [&](float x, float y) {
        app->touchDown(0, x, y);
        frames(1);
        app->touchUp(0, x, y);
        frames(1);
    };
    tap(kSettingsX, kSettingsY);
    frames(20);
    for (int i = 0; i < 5; ++i) {
        tap(kPiecesX, kSampleY);
        frames(2);
    }
    for (float x : {kBackgroundX, kBackgroundX, kOutlineX, kOutlineX}) {
        tap(x, kSampleY);
        frames(2);
    }
    tap(kSettingsX, kSettingsY);
    frames(20);
    r.decodes = app->rt().images().decodeCount() - before;
    return r;
}

// The panel's pictures are decoded ahead on the title and held packed, so that opening
// it at @4x does not decode two big outlines in one frame: every frame is the same as without.
TEST(SettingsPanel, PicturesDecodedAheadShowTheSameFrames) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const PanelRecord ahead = playPanel(scale, true), plain = playPanel(scale, false);
        // The five outline files. (A picture held at a steady alpha reads its pixels again for
        // its faded copy, in both runs alike.)
        EXPECT_EQ(plain.decodes - ahead.decodes, 5u)
            << "each decoded ahead, none when it is first shown";
        EXPECT_EQ(ahead.frames, plain.frames);
    }
}

}  // namespace
