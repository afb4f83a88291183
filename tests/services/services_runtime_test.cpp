// The services as a game uses them: hung on a headless runtime, stepped frame
// by frame, seen through the harness.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/core/errors.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "engine/platform/alert.h"
#include "engine/platform/system.h"
#include "engine/storage/storage.h"
#include "support/harness.h"
#include "wav_fixture.h"

namespace {

using engine::storage::Value;

// Puts `dir` ahead of the asset paths the harness already has, so files a test writes there can be
// loaded by bare name. The data folder lies inside `dir` too, so two harnesses built from the same
// `dir` share their saved boxes.
engine::RuntimeOptions optionsIn(const harness::TempDir& dir, int w = 480, int h = 320) {
    auto o = harness::headlessOptions(w, h);
    o.assetPaths.insert(o.assetPaths.begin(), dir.path());
    o.dataDir = dir.path() / "data";
    return o;
}

// True when a screenshot folder is configured. The language test then saves its picture even if it
// passed.
bool keepPictures() {
    return harness::screenshotFolder().has_value();
}

TEST(ServicesInRuntime, BoxRoundTripsAcrossTwoRuntimes) {
    harness::TempDir dir;
    {
        // The inner scope destroys the first harness before the second opens, so the values below
        // can only come through the data folder. `dir` is declared outside the scope and outlives
        // both runtimes.
        harness::Harness h(optionsIn(dir));
        auto& box = engine::storage::storage(h.rt()).box("settings");
        box.storeIfAbsent("numberofpieces", 9);
        box.store("puzzleplace", -315);
        box.store("adsactive3", false);
        ASSERT_TRUE(box.save());
    }
    harness::Harness h(optionsIn(dir));
    auto& box = engine::storage::storage(h.rt()).box("settings");
    // The default here differs from the saved 9 on purpose: reading 12 below would mean the box
    // was not loaded.
    box.storeIfAbsent("numberofpieces", 12);
    EXPECT_EQ(box.retrieve("numberofpieces"), Value(9));
    EXPECT_EQ(box.retrieve("puzzleplace"), Value(-315));
    EXPECT_EQ(box.retrieve("adsactive3"), Value(false));
}

TEST(ServicesInRuntime, SoundsEndInVirtualTimeAsFramesPass) {
    harness::TempDir dir;
    // The file has to exist before `load` is called, which finds it through the asset path added
    // by `optionsIn`.
    services_test::writeWav(dir / "chime.wav", 500);
    harness::Harness h(optionsIn(dir));
    auto& audio = engine::audio::audio(h.rt());
    EXPECT_FALSE(audio.hasMixer()) << "headless runs stay silent and exact";
    auto chime = audio.load("chime.wav");
    h.frames(1);
    // `play` returns the channel, and `isPlaying` below takes that same number.
    EXPECT_EQ(audio.play(chime), 0);
    // A frame is a thirtieth of a second: 14 frames make 467 ms, short of the 500 ms sound, and
    // the 15th reaches 500 ms exactly. The end follows from counted frames, not from the real
    // clock.
    h.frames(14);  // 467 ms later
    EXPECT_TRUE(audio.isPlaying(0));
    h.frames(1);  // 500 ms
    EXPECT_FALSE(audio.isPlaying(0));
    // No call stopped the sound, so the last log entry comes from the frame step that reached its
    // end.
    EXPECT_EQ(audio.log().back().kind, engine::audio::AudioEvent::Kind::Finish);
    EXPECT_THROW((void)audio.load("no-such-sound.wav"), engine::AssetError);
}

TEST(ServicesInRuntime, SystemRecordsLinksAndQuitEndsTheLoop) {
    harness::Harness h;
    auto& system = engine::platform::system(h.rt());
    EXPECT_TRUE(system.openUrl("market://details?id=com.example"));
    EXPECT_FALSE(system.openUrl("ftp://example.com"));
    // A refused link leaves no record: of the two calls above, the list holds just the accepted
    // one.
    EXPECT_EQ(system.openedUrls(), std::vector<std::string>{"market://details?id=com.example"});
    system.setLocales({{"pt", "BR"}});
    EXPECT_EQ(system.deviceInfo().language(), "pt");
    system.requestQuit();
    EXPECT_TRUE(h.rt().quitRequested());
}

// --------------------------------------------------------------------------
// Alerts

struct AlertScene {
    // Declared first and so destroyed last: the connections in `keep` go before the runtime they
    // belong to.
    harness::Harness h;
    int stageTouches = 0, gameKeys = 0;
    std::vector<int> pressed;
    std::vector<engine::Connection> keep;
    AlertScene() {
        // The target spans the whole 480 by 320 stage, so a touch that gets past an alert lands on
        // it wherever it falls.
        auto target = engine::Rect::create(240, 160, 480, 320);
        target->name = "target";
        // The listeners capture `this`, so a scene must stay where it was built and not be copied
        // or moved.
        keep.push_back(target->addTouchListener([this](const engine::TouchEvent& e) {
            // Counting just the Began phase makes one tap count once, although it also has an end.
            if (e.phase == engine::TouchPhase::Began) ++stageTouches;
            return true;
        }));
        h.stage().insert(target);
        // This listener is connected before any alert is shown, so the alert has to take the back
        // key ahead of a handler that was there first.
        keep.push_back(h.rt().input().addKeyListener([this](const engine::KeyEvent& e) {
            if (e.phase == engine::KeyPhase::Down) ++gameKeys;
            return true;
        }));
    }
    // Shows an alert and runs one frame, which tests that count frames must include. The callback
    // appends to `pressed`, so a button reported twice would show up as two entries.
    void show(std::vector<std::string> buttons) {
        engine::platform::alerts(h.rt()).show("Enjoying Pellimore Puzzles?", "Please rate us",
                                              std::move(buttons),
                                              [this](int b) { pressed.push_back(b); });
        h.frames(1);
    }
    // Gives the middle of the named object's bounds, for use as a tap position. `find` gives
    // nullptr for a name that is not on the stage, so the object must be there when this is
    // called.
    engine::Point centreOf(const std::string& name) {
        auto b = h.find(name)->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
};

TEST(Alerts, BlockTouchesBelowAndReturnTheOneBasedButton) {
    for (int which : {1, 2, 3}) {
        // A press closes the alert, so each button gets a fresh scene with its counters at zero.
        AlertScene s;
        s.show({"Rate This App", "Remind Me Later", "No, Thanks"});
        EXPECT_TRUE(engine::platform::alerts(s.h.rt()).isShowing());
        s.h.tap(20, 20);  // shade
        const auto title = s.centreOf("alert.title");
        s.h.tap(title.x, title.y);  // panel
        EXPECT_EQ(s.stageTouches, 0) << "touches below are blocked";
        EXPECT_TRUE(s.pressed.empty());

        // Button names count from one, and the callback gets the same number: "alert.button2"
        // reports 2.
        const auto p = s.centreOf("alert.button" + std::to_string(which));
        s.h.tap(p.x, p.y);
        EXPECT_EQ(s.pressed, std::vector<int>{which});
        EXPECT_FALSE(engine::platform::alerts(s.h.rt()).isShowing());
        // `isShowing` turns false with the press itself, while the alert's objects are expected to
        // be gone from the stage after two more frames.
        s.h.frames(2);
        EXPECT_EQ(s.h.find("alert"), nullptr);
        s.h.tap(240, 160);
        EXPECT_EQ(s.stageTouches, 1) << "touches pass again once it is gone";
    }
}

TEST(Alerts, ABackKeyPressesTheLastButtonAndTheFrameLoopGoesOn) {
    AlertScene s;
    int frames = 0;
    auto c = s.h.rt().frameListeners().add([&](const engine::FrameEvent&) { ++frames; });
    s.show({"NO", "YES"});
    s.h.frames(10);
    // One frame from `show` plus the ten above: the alert does not hold up the frame loop.
    EXPECT_EQ(frames, 11);
    s.h.back();
    // The last of two buttons, counted from one, is 2.
    EXPECT_EQ(s.pressed, std::vector<int>{2});
    EXPECT_EQ(s.gameKeys, 0) << "the alert took the key";
    s.h.back();
    EXPECT_EQ(s.gameKeys, 1) << "with no alert the game's handler has it again";
}

TEST(Alerts, ASlideOffTheButtonDoesNotPressItAndDismissCallsNothing) {
    AlertScene s;
    s.show({"OK"});
    const auto p = s.centreOf("alert.button1");
    // The touch starts in the middle of the button and ends 80 points lower, outside it.
    s.h.drag({{p.x, p.y}, {p.x, p.y + 80}});
    EXPECT_TRUE(s.pressed.empty());
    auto& alerts = engine::platform::alerts(s.h.rt());
    ASSERT_TRUE(alerts.isShowing());
    int second =
        alerts.show("Exit App", "Would you like to leave the app?", {"NO", "YES"}, [](int) {});
    EXPECT_EQ(alerts.count(), 2u);
    EXPECT_EQ(alerts.topTitle(), "Exit App");
    // Dismissing by the returned id takes away the upper alert, so the `press` that follows goes
    // to the first one. The list holding exactly one 1 shows that the dismissal did not report a
    // press to the first alert.
    alerts.dismiss(second);
    alerts.press(1);
    EXPECT_EQ(s.pressed, std::vector<int>{1});
}

// --------------------------------------------------------------------------
// Text

struct LanguageLine {
    const char* code;
    const char* text;
};

// Each line in its own script; the Korean one carries Han too.
const LanguageLine kLines[] = {
    {"en", "Puzzle Settings"},
    {"fr", "Réglages du puzzle"},
    {"it", "Impostazioni puzzle"},
    {"de", "Puzzle-Einstellungen: Größe"},
    {"es", "Ajustes del puzle ¿sí?"},
    {"pt", "Configurações do quebra-cabeça"},
    {"sv", "Pusselinställningar"},
    {"da", "Puslespilsindstillinger Æø"},
    {"nl", "Puzzelinstellingen"},
    {"nb", "Puslespillinnstillinger på"},
    {"fi", "Palapelin asetukset, päällä"},
    {"ru", "Настройки пазла"},
    {"zh-Hans", "拼图设置"},
    {"zh-Hant", "拼圖設定"},
    {"ja", "パズル設定"},
    {"ko", "퍼즐 설정 漢字"},
    {"ar", "إعدادات اللغز"},
};

TEST(Text, EveryLanguageShowsInItsScriptWithNoMissingGlyph) {
    harness::Harness h(harness::headlessOptions(960, 640));  // two pixels per point
    auto back = engine::Rect::create(240, 160, 480, 320);
    back->fill = {1, 0.97f, 0.88f, 1};
    h.stage().insert(back);
    std::vector<std::shared_ptr<engine::Text>> texts;
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        // The language is set on the runtime, not on the text, so it is set again before each text
        // is created. The frame that draws them comes after the loop, when the last language is
        // current.
        engine::setTextLanguage(h.rt(), kLines[i].code);
        auto t = engine::Text::create(h.rt(), std::string(kLines[i].code) + "  " + kLines[i].text,
                                      "PrintBold", 13);
        t->setColor({0.16f, 0.18f, 0.30f, 1});
        t->anchorX = 0;
        t->x = i < 9 ? 10 : 250;
        t->y = 20 + static_cast<float>(i % 9) * 34;
        h.stage().insert(t);
        texts.push_back(t);
    }
    h.frames(1);
    bool ok = true;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->unknownGlyphs(), 0) << kLines[i].code;
        // The expectations do not hand back their outcome, so `ok` tracks it separately for the
        // screenshot decision at the end.
        ok = ok && texts[i]->unknownGlyphs() == 0;
        // Ink in the line's box: some pixel darker than the background.
        const auto b = texts[i]->contentBounds();
        // The background has red 1 and the text 0.16, so a red below 0.5 can only come from a
        // glyph. The scan steps by one point and stops at the first hit. It catches a line that
        // has its glyphs but draws nothing.
        bool ink = false;
        for (float x = b.xMin; x < b.xMax && !ink; x += 1)
            for (float y = b.yMin; y < b.yMax && !ink; y += 1) ink = h.pixel(x, y).r < 0.5f;
        EXPECT_TRUE(ink) << kLines[i].code << " drew nothing";
        ok = ok && ink;
    }
    if (!ok || keepPictures()) h.screenshot("services_text_languages.png");
}

TEST(Text, IsDrawnFromItsCacheUntilItChanges) {
    harness::Harness h(harness::headlessOptions(960, 640));
    auto t = engine::Text::create(h.rt(), "Hold for 3 seconds", engine::kSystemFont.data(), 12);
    h.stage().insert(t);
    h.frames(10);
    EXPECT_EQ(t->renderCount(), 1);
    // Each setter is called with the value the text already has, so the count must stay at 1
    // through three more frames.
    t->setText("Hold for 3 seconds");
    t->setColor({1, 1, 1, 1});
    t->setSize(12);
    h.frames(3);
    EXPECT_EQ(t->renderCount(), 1) << "unchanged values do not re-render";
    const float narrow = t->width();
    t->setText("Hold to remove notices");
    h.frames(3);
    EXPECT_EQ(t->renderCount(), 2);
    // The new string has 22 characters against 18, so its width must have been measured again.
    EXPECT_GT(t->width(), narrow);
    t->setSize(24);
    h.frames(1);
    EXPECT_EQ(t->renderCount(), 3);
    EXPECT_THROW(engine::Text::create(h.rt(), "x", "NoSuchFont", 12), engine::AssetError);
}

TEST(Text, KeepsItsSizeInPointsAtEveryContentScale) {
    float widths[3];
    int i = 0;
    for (int scale : {1, 2, 4}) {
        harness::Harness h(harness::headlessOptions(480 * scale, 320 * scale));
        auto t = engine::Text::createEmbossed(h.rt(), "Puzzle Settings", "PrintBold", 20);
        h.stage().insert(t);
        h.frames(1);
        widths[i++] = t->width();
    }
    // A width given in pixels would be two and four times the first: for 100 points, 200 and 400
    // against an allowed 95 to 105.
    EXPECT_NEAR(widths[1], widths[0], widths[0] * 0.05);
    EXPECT_NEAR(widths[2], widths[0], widths[0] * 0.05);
}

// --------------------------------------------------------------------------
// Particles on screen

TEST(ParticlesInRuntime, EmitterViewsDrawTheirParticlesWhereverTheyAreInserted) {
    harness::TempDir dir;
    harness::writeSolidPng(dir / "dot.png", 16, 16, {1, 0.2f, 0.2f, 1});
    harness::Harness h(optionsIn(dir));
    auto& particles = engine::particles::particles(h.rt());
    engine::particles::ParticleType t;
    t.image = "dot.png";
    t.imageWidth = t.imageHeight = 16;
    // With a long life and no speed, the particles stay where they were emitted for the few frames
    // of this test, so fixed pixels can be checked.
    t.lifeTime = 10000;
    t.startSpeed = 0;
    particles.defineType("dot", t);
    particles.createEmitter("E1", 0, 0, 0, false, false);
    particles.attach("E1", "dot", 30, 100, 0);
    auto scene = engine::Group::create();
    scene->x = 100;  // particles live in the scene's coordinates
    h.stage().insert(scene);
    auto view = particles.view("E1");
    view->x = 140;
    view->y = 160;
    scene->insert(view);
    particles.start("E1");
    // The engine is advanced from a frame listener, as a game does it, so the particles move on
    // with the frames stepped below.
    auto c = h.rt().frameListeners().add([&](const engine::FrameEvent&) { particles.update(); });
    h.frames(5);
    EXPECT_EQ(particles.liveCount("E1"), 3u);
    EXPECT_TRUE(harness::near(h.pixel(240, 160), {1, 0.2f, 0.2f, 1}, 6)) << "drawn at 100 + 140";
    // This is the view's own x without the scene's offset. Colour here would mean the parent's
    // position was ignored.
    EXPECT_TRUE(harness::near(h.pixel(140, 160), {0, 0, 0, 1}, 6));

    // The view stays in the scene, so the black pixel below shows that it draws from the live
    // particles.
    particles.clearAll();
    h.frames(1);
    EXPECT_TRUE(harness::near(h.pixel(240, 160), {0, 0, 0, 1}, 6))
        << "cleared: the view shows nothing";

    t.image = "nosuch.png";
    // Caught by hand because the test also reads the file name from the error. The type differs
    // from the working one in its image alone.
    try {
        particles.defineType("ghost", t);
        ADD_FAILURE() << "a missing image loaded";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "nosuch.png");
    }
}

}  // namespace
