// The app around the scenes, headless: the rating request over launches, the back key per store
// flavour, and a failing scene stopping the app cleanly.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/storage/storage.h"
#include "game/shell/back_key.h"
#include "game/shell/flavour.h"
#include "game/shell/log.h"
#include "game/shell/rating.h"
#include "support/app_boot.h"

namespace {

using harness::bootApp;
using harness::BootOptions;
using shell::Flavour;

// Returns a marker for a file that cannot be opened, so the launch tables can tell a file that
// does not exist from an empty one.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening the stream truncates, so earlier content is replaced, and the stream closes on return,
// before any app is booted on the file.
void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A scene that does nothing but exist, and one that polls the back-key flag as the puzzle
// scenes and the parents' page do.
class StillScene : public scenes::SceneModule {
  public:
    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams&) override {
        auto g = engine::Group::create();
        g->insert(engine::Rect::create(0, 0, 10, 10));
        return g;
    }
};

class PollingScene : public scenes::SceneModule {
  public:
    explicit PollingScene(shell::App& app) : app_(app) {}
    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams&) override {
        // Runs once per frame and does nothing until the flag is up. The handle is kept in a
        // member so that the listener can remove itself.
        listenforback_ = app_.runtime.frameListeners().add([this](const engine::FrameEvent&) {
            if (!app_.switchscene) return;
            // The flag stays up for several frames. Without this disconnect each of them would
            // schedule another change to the title.
            listenforback_.disconnect();
            (void)app_.runtime.timers().after(
                100, app_.lifetime(), [this] { app_.scenes().changeScene("title", "crossfade"); });
        });
        return engine::Group::create();
    }

  private:
    shell::App& app_;
    engine::Connection listenforback_;
};

// Fails while the scene is being built, which lets the tests reach the error alert through an
// ordinary changeScene call.
class ThrowingScene : public scenes::SceneModule {
  public:
    std::shared_ptr<engine::Group> newScene(const scenes::SceneParams&) override {
        throw std::runtime_error("the picture is missing");
    }
};

// Stands in for the game's scenes: "title" is where the app lands after the splash, "puzzle1"
// reacts to the back key and "broken" cannot be created. A name that is not registered here, such
// as "puzzle13", exercises the failure to load a module.
scenes::SceneRegistry fixtureScenes() {
    scenes::SceneRegistry r;
    r.add("title", scenes::factoryOf<StillScene>());
    r.add("puzzle1", scenes::factoryOf<PollingScene>());
    r.add("broken", scenes::factoryOf<ThrowingScene>());
    return r;
}

BootOptions fixtureBoot(Flavour flavour = Flavour::googleapp) {
    BootOptions o;
    o.flavour = flavour;
    o.scenes = fixtureScenes();
    return o;
}

// Boots the fixture game on a data folder whose "rating.data" holds `rating`.
std::unique_ptr<harness::BootedApp> bootWithRating(const harness::TempDir& dir,
                                                   std::string_view rating,
                                                   engine::platform::Locale locale = {"en", "US"}) {
    // Has to happen before bootApp, so that the launch finds the state already on disk.
    writeFile(dir / "rating.data", rating);
    auto o = fixtureBoot();
    o.dataDir = dir.path();
    o.locales = {locale};
    return bootApp(std::move(o));
}

// One launch in a row of launches: the state the file holds before it, what the user presses
// if the alert comes, and what the file holds after.
struct Launch {
    // Compared with the file before booting, so each row must begin with the value the previous
    // row ended with. "<missing>" stands for no file yet.
    const char* before;
    bool asks;
    int press;  // 1 Rate, 2 Remind Me Later, 3 No Thanks, 0 dismissed without a button
    const char* after;
};

// Plays whole histories of launches against one data folder. The state counts up from nothing to
// "1" and "2"; a launch that finds "2" asks. Pressing Rate or No Thanks stores "10", which is
// never asked about again, and Remind Me Later stores "0", so the next two launches count to "2"
// and the one after asks.
TEST(RatingRequest, StatesOverSuccessiveLaunches) {
    struct Run {
        const char* what;
        Flavour flavour;
        std::vector<Launch> launches;
    };
    const Run runs[] = {
        {"rate on the third launch",
         Flavour::googleapp,
         {{"<missing>", false, 0, "1"},
          {"1", false, 0, "2"},
          {"2", true, 1, "10"},
          {"10", false, 0, "10"},
          {"10", false, 0, "10"}}},
        {"remind me later starts the count again",
         Flavour::amazonapp,
         {{"<missing>", false, 0, "1"},
          {"1", false, 0, "2"},
          {"2", true, 2, "0"},
          {"0", false, 0, "1"},
          {"1", false, 0, "2"},
          {"2", true, 3, "10"},
          {"10", false, 0, "10"}}},
        {"dismissed without a button asks again next launch",
         Flavour::samsungapp,
         {{"<missing>", false, 0, "1"},
          {"1", false, 0, "2"},
          {"2", true, 0, "2"},
          {"2", true, 3, "10"}}},
        {"the other outlets never ask",
         Flavour::otherapp,
         {{"<missing>", false, 0, "0"}, {"0", false, 0, "0"}, {"0", false, 0, "0"}}},
        {"nook asks but opens nothing",
         Flavour::nookapp,
         {{"<missing>", false, 0, "1"}, {"1", false, 0, "2"}, {"2", true, 1, "10"}}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        // One folder for the whole run, since the file is what carries the state from launch to
        // launch. The app itself is new each time.
        harness::TempDir dir;
        int launchNo = 0;
        for (const auto& launch : run.launches) {
            SCOPED_TRACE("launch " + std::to_string(++launchNo));
            // Fatal on purpose: once the stored state is off, the later launches of the run would
            // only repeat the same mistake.
            ASSERT_EQ(readFile(dir / "rating.data"), launch.before);
            auto o = fixtureBoot(run.flavour);
            o.dataDir = dir.path();
            auto boot = bootApp(std::move(o));
            // Pins the exact moment of the request: nothing through frame 134, then the alert on
            // frame 135, which is 4.5 seconds at 33.3 ms a frame.
            boot->frames(134);
            EXPECT_FALSE(boot->alert());
            boot->frames(1);
            ASSERT_EQ(bool(boot->alert()), launch.asks);
            if (launch.asks) {
                EXPECT_EQ(boot->alert()->title, "Enjoying Pellimore Puzzles?");
                EXPECT_EQ(
                    boot->alert()->buttons,
                    (std::vector<std::string>{"Rate This App", "Remind Me Later", "No, Thanks"}));
                // The title fades in while the alert waits.
                boot->frames(30);
                EXPECT_EQ(boot->app().scenes().getCurrScene(), "title");
                boot->pressAlert(launch.press);
                const auto& opened = boot->app().system().openedUrls();
                // Only the Rate button may open a link, and it must be the app's own rating link.
                // One flavour opens nothing even then, yet its state still moves to "10".
                if (launch.press == 1 && run.flavour != Flavour::nookapp) {
                    ASSERT_EQ(opened.size(), 1u);
                    EXPECT_EQ(opened[0], boot->app().links.rate);
                } else {
                    EXPECT_TRUE(opened.empty());
                }
            }
            // Checked for launches without an alert too, because the count has to advance, or stay
            // put, on its own.
            EXPECT_EQ(readFile(dir / "rating.data"), launch.after);
        }
    }
}

// Starts from state "2" so that the request comes on the first boot, and takes the language from
// the locale alone.
TEST(RatingRequest, AlertSpeaksTheUsersLanguage) {
    const std::pair<engine::platform::Locale, const char*> cases[] = {
        {{"fr", "FR"}, "Vous aimez Pellimore Puzzles ?"},
        {{"ja", "JP"}, "Pellimore Puzzlesを楽しんでいますか？"},
        {{"ar", "SA"}, "هل تستمتع بـ Pellimore Puzzles؟"},
        {{"zh", "TW"}, "喜歡 Pellimore Puzzles 嗎？"},
    };
    for (const auto& [locale, title] : cases) {
        harness::TempDir dir;
        auto boot = bootWithRating(dir, "2", locale);
        boot->frames(135);
        ASSERT_TRUE(boot->alert()) << locale.identifier();
        EXPECT_EQ(boot->alert()->title, title);
        EXPECT_EQ(boot->alert()->buttons[0], boot->app().tr("Rate This App"));
        // The line above would also hold if tr handed back its English key untranslated. This one
        // rules that out.
        EXPECT_NE(boot->alert()->buttons[0], "Rate This App");
    }
}

// Content that is not a known state is left exactly as found and never triggers the request. An
// empty file is such content too, unlike one that does not exist, which starts the count at "1".
// Whitespace around a state is tolerated: "1\n" counts as "1" and is rewritten as "2".
TEST(RatingRequest, BadFilesNeverStopTheGame) {
    struct Case {
        const char* what;
        const char* content;  // null: the file is a folder, so it can be neither read nor written
        const char* after;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"junk", "lorem ipsum", "lorem ipsum"},
        {"a number out of range", "7", "7"},
        {"a line end after the state", "1\n", "2"},
        {"neither readable nor writable", nullptr, "<folder>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness::TempDir dir;
        if (c.content)
            writeFile(dir / "rating.data", c.content);
        else
            std::filesystem::create_directory(dir / "rating.data");
        auto o = fixtureBoot();
        o.dataDir = dir.path();
        auto boot = bootApp(std::move(o));
        boot->toTitle();
        EXPECT_EQ(boot->app().scenes().getCurrScene(), "title");
        EXPECT_FALSE(boot->alert());
        if (c.content)
            EXPECT_EQ(readFile(dir / "rating.data"), c.after);
        else
            EXPECT_TRUE(std::filesystem::is_directory(dir / "rating.data"));
    }
}

// "rating.data" is read up to 64 KiB: a launch count padded to the limit still counts, one
// byte more is junk, left alone like any other, and no message quotes more than a few bytes.
TEST(RatingRequest, FileAtTheSizeLimitCountsAndOneBytePastIsJunk) {
    // The first size gives "2" and 65535 spaces, which trims to "2" and asks. The second gives "2"
    // and 65536 bytes of 0xFF, one byte over the limit, which must be ignored and kept as it was.
    for (const std::size_t size : {std::size_t(64 * 1024), std::size_t(64 * 1024 + 1)}) {
        SCOPED_TRACE(size);
        harness::TempDir dir;
        // Padding that trims away at the limit; binary bytes past it.
        const std::string content = "2" + std::string(size - 1, size > 64 * 1024 ? '\xff' : ' ');
        // The sink receives views, so each message is copied into a string here to remain valid
        // after the call.
        std::vector<std::string> faults;
        auto oldSink = shell::setFaultSink(
            [&](std::string_view, std::string_view message) { faults.emplace_back(message); });
        auto boot = bootWithRating(dir, content);
        boot->toTitle();
        // The sink refers to the local vector, so the previous one goes back in place before the
        // vector is destroyed.
        shell::setFaultSink(oldSink);
        EXPECT_EQ(boot->alert().has_value(), size <= 64 * 1024) << "the third launch asks";
        if (size > 64 * 1024) {
            EXPECT_EQ(readFile(dir / "rating.data"), content);
        }
        for (const auto& f : faults) {
            // The bounds hold for every message reported during the boot, so a huge or binary file
            // cannot spill into the log.
            EXPECT_LT(f.size(), 300u);
            EXPECT_EQ(f.find('\xff'), std::string::npos) << "raw bytes in a message";
        }
    }
}

// Without a data folder the game runs on its defaults and writes nowhere, the folder it was
// started from included.
TEST(DataFolder, AFileInItsPlaceLeavesTheGameOnDefaultsAndTheWorkingFolderClean) {
    // Two folders: one holds the plain file that takes the data folder's place, the other serves
    // as an empty working folder in which any stray write would show up.
    harness::TempDir dir, working;
    writeFile(dir / "data", "a file, not a folder");
    // The working folder belongs to the whole process, so it is saved here and put back below for
    // the tests that follow.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(working.path());
    {
        auto o = fixtureBoot();
        o.dataDir = dir / "data";
        auto boot = bootApp(std::move(o));
        boot->toTitle();
        EXPECT_EQ(boot->app().scenes().getCurrScene(), "title");
        EXPECT_FALSE(boot->alert());
        // The fallback of -1 would come back if the setting were absent, so 9 and 1 prove that the
        // defaults were really loaded.
        EXPECT_EQ(boot->app().settings().number("numberofpieces", -1), 9);
        EXPECT_EQ(boot->app().settings().number("pickedad", -1), 1);
        EXPECT_FALSE(boot->app().storage().persists());
    }
    // Comes after the inner block, so the app is already destroyed and anything it wrote while
    // shutting down would have landed in the folder checked next.
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(working.path()));
    EXPECT_EQ(readFile(dir / "data"), "a file, not a folder");
}

// Goes through every row of kFlavours with a new app each time. Where the key is handled, its
// meaning depends on the current scene: on the title it raises the exit question and leaves
// switchscene alone, and elsewhere it raises switchscene and shows no alert.
TEST(BackKey, PerFlavourOnTheTitleAndInAScene) {
    for (const auto& row : shell::kFlavours) {
        SCOPED_TRACE(std::string(row.name));
        auto boot = bootApp(fixtureBoot(row.flavour));
        boot->toTitle();
        if (boot->alert()) boot->pressAlert(3);  // not the first launch's business, but safe

        // On the title: the question to leave, where the flavour handles the key at all.
        boot->back();
        // A flavour that does not handle the key must show no effect at all, and the rest of the
        // test does not apply to it.
        if (!row.handlesBackKey) {
            EXPECT_FALSE(boot->alert());
            EXPECT_FALSE(boot->app().switchscene);
            continue;
        }
        ASSERT_TRUE(boot->alert());
        EXPECT_EQ(boot->alert()->title, "Exit App");
        EXPECT_EQ(boot->alert()->message, "Would you like to leave the app?");
        EXPECT_EQ(boot->alert()->buttons, (std::vector<std::string>{"NO", "YES"}));
        EXPECT_FALSE(boot->app().switchscene);
        // Buttons count from 1 in the order listed, so 1 is NO and 2 is YES.
        boot->pressAlert(1);  // NO
        boot->frames(2);
        EXPECT_FALSE(boot->app().stopped());

        // In a scene: the flag rises for 350 ms and the scene leaves for the title.
        boot->enter("puzzle1");
        boot->back();  // the press lands in this frame
        EXPECT_TRUE(boot->app().switchscene);
        // Frames last about 33.3 ms, so ten come to 333 ms, just short of the 350 ms pulse, and
        // the eleventh, at 367 ms, is the first to find it over.
        boot->frames(10);  // 333 ms later
        EXPECT_TRUE(boot->app().switchscene);
        boot->frames(1);  // the first frame 350 ms or more after the press
        EXPECT_FALSE(boot->app().switchscene);
        EXPECT_FALSE(boot->alert());
        // The scene saw the flag, waited 100 ms and began its own crossfade. This lets that change
        // finish before the current scene is read.
        boot->settle();
        EXPECT_EQ(boot->app().scenes().getCurrScene(), "title");

        // Leaving for good: YES stops the run normally.
        boot->back();
        ASSERT_TRUE(boot->alert());
        boot->pressAlert(2);
        EXPECT_TRUE(boot->app().stopped());
        EXPECT_EQ(boot->app().exitCode(), 0);
        EXPECT_TRUE(boot->rt().quitRequested());
    }
}

// The back key goes to an open alert first and closes it as if dismissed. For the rating request
// that leaves "2" in the file, and for the exit question it means staying in the app. A single
// press must not both close an alert and open the next one.
TEST(BackKey, OnAnAlertClosesItWithoutAButton) {
    harness::TempDir dir;
    writeFile(dir / "rating.data", "2");
    auto o = fixtureBoot();
    o.dataDir = dir.path();
    auto boot = bootApp(std::move(o));
    boot->toTitle();
    ASSERT_TRUE(boot->alert());  // the rating request
    boot->back();
    EXPECT_FALSE(boot->alert());
    EXPECT_EQ(readFile(dir / "rating.data"), "2");  // asked again next launch
    EXPECT_FALSE(boot->app().stopped());

    boot->back();  // now the exit question
    ASSERT_TRUE(boot->alert());
    EXPECT_EQ(boot->alert()->title, "Exit App");
    boot->back();  // closes it: the app stays
    EXPECT_FALSE(boot->alert());
    boot->frames(2);
    EXPECT_FALSE(boot->app().stopped());
    // A closed alert must leave nothing behind in the overlay.
    EXPECT_EQ(boot->rt().overlay().numChildren(), 0u);
}

// Calls the handler directly because its return value, which says whether the key was consumed, is
// what matters here. Releasing the back key must not count, or one tap would act twice.
TEST(BackKey, OnlyTheBackKeysPressIsHandled) {
    auto boot = bootApp(fixtureBoot());
    struct Case {
        engine::Key key;
        engine::KeyPhase phase;
        bool handled;
    };
    const Case cases[] = {
        {engine::Key::Back, engine::KeyPhase::Down, true},
        {engine::Key::Back, engine::KeyPhase::Up, false},
        {engine::Key::Other, engine::KeyPhase::Down, false},
        {engine::Key::Other, engine::KeyPhase::Up, false},
    };
    for (const auto& c : cases) {
        engine::KeyEvent e;
        e.key = c.key;
        e.phase = c.phase;
        EXPECT_EQ(shell::onKeyEvent(boot->app(), e), c.handled)
            << int(c.key) << " " << int(c.phase);
    }
}

TEST(BackKey, QuickPressesRaiseOnePulseFromTheFirst) {
    auto boot = bootApp(fixtureBoot());
    boot->toTitle();
    boot->enter("puzzle1");
    auto& app = boot->app();
    app.scenes().changeScene("puzzle1", "");  // keep the scene from leaving: re-entering resets
    boot->settle();
    boot->back();
    boot->frames(4);
    // If this press restarted the pulse, the flag would still be up at the last check, only six
    // frames or 200 ms later. Its falling there shows that the time runs from the first press.
    boot->back();  // a second press 5 frames later
    EXPECT_TRUE(app.switchscene);
    boot->frames(5);  // 10 frames (333 ms) after the first press
    EXPECT_TRUE(app.switchscene);
    boot->frames(1);  // 350 ms after the first press
    EXPECT_FALSE(app.switchscene);
}

// There is no title to leave yet, so the key acts as it does in a scene: the flag rises and falls
// by itself, no question appears, and the start carries on to the title.
TEST(BackKey, DuringTheSplashRaisesTheFlagAndStaysOpen) {
    auto boot = bootApp(fixtureBoot());
    boot->frames(30);
    boot->back();
    EXPECT_TRUE(boot->app().switchscene);
    EXPECT_FALSE(boot->alert());
    boot->frames(11);
    EXPECT_FALSE(boot->app().switchscene);
    boot->toTitle();
    EXPECT_FALSE(boot->app().stopped());
    EXPECT_EQ(boot->app().scenes().getCurrScene(), "title");
}

// The title counts as the current scene from the start of its fade in until its fade out is
// complete, so the key asks to leave in both transitions and does not raise the flag.
TEST(BackKey, DuringTheCrossfadesFromAndToTheTitleAsksToLeave) {
    auto boot = bootApp(fixtureBoot());
    // Five frames past the moment when a rating request would have come.
    boot->frames(140);  // fading in the title
    boot->back();
    ASSERT_TRUE(boot->alert());
    EXPECT_EQ(boot->alert()->title, "Exit App");
    boot->pressAlert(1);
    boot->settle();
    boot->app().scenes().changeScene("puzzle1", "crossfade");
    boot->frames(10);  // fading out the title: still loaded
    boot->back();
    ASSERT_TRUE(boot->alert());
    boot->pressAlert(1);
    EXPECT_FALSE(boot->app().switchscene);
}

// Every alert of the game, in every language: the rating request, the question to leave and a
// failing scene's error. Each lies inside the screen, its texts inside its panel and its labels
// inside their buttons, and no text overlaps another.
struct Box {
    // Kept only to name the culprit in a failure message.
    std::string name;
    float left, top, right, bottom;
};

// Treats x and y as the object's centre and applies its scale: at x 240, a width of 200 at scale
// 0.5 spans 190 to 290. The absolute value keeps left below right for a mirrored object. Parent
// transforms are not applied, so boxes compare properly only between objects placed in the same
// coordinates.
Box boxOf(const engine::DisplayObject& o) {
    const float w = o.width() * std::abs(o.xScale) / 2, h = o.height() * std::abs(o.yScale) / 2;
    return {o.name, o.x - w, o.y - h, o.x + w, o.y + h};
}

bool inside(const Box& inner, const Box& outer) {
    // Forgives rounding, so an edge that coincides with the outer one still counts as inside.
    constexpr float slack = 0.01f;
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
}

bool overlap(const Box& a, const Box& b) {
    // Here the slack works the other way: boxes that merely touch do not overlap. With one ending
    // at 100 and the next starting at 100, the test 100 < 99.99 fails.
    constexpr float slack = 0.01f;
    return a.left < b.right - slack && b.left < a.right - slack && a.top < b.bottom - slack &&
           b.top < a.bottom - slack;
}

// Checks whichever alert is open, finding its parts by name. A fatal assertion in here returns
// from this helper only, and the calling test goes on.
void expectAlertFits(harness::BootedApp& boot, const std::string& what) {
    SCOPED_TRACE(what);
    const Box screen{"screen", 0, 0, 480, 320};
    auto panel = boot.find("alert.panel");
    ASSERT_TRUE(panel);
    const Box panelBox = boxOf(*panel);
    EXPECT_TRUE(inside(panelBox, screen)) << panelBox.top << " .. " << panelBox.bottom;
    std::vector<Box> texts;
    for (const char* name : {"alert.title", "alert.message"})
        if (auto t = boot.find(name)) texts.push_back(boxOf(*t));
    // An alert has up to three buttons, numbered without gaps, so the first absent label ends the
    // search.
    for (int i = 1; i <= 3; ++i) {
        auto label = boot.find("alert.label" + std::to_string(i));
        auto button = boot.find("alert.button" + std::to_string(i));
        if (!label) break;
        ASSERT_TRUE(button);
        const Box l = boxOf(*label), b = boxOf(*button);
        EXPECT_TRUE(inside(l, b)) << l.name << " runs out of its button";
        EXPECT_TRUE(inside(b, panelBox)) << b.name << " runs out of the panel to " << b.bottom;
        texts.push_back(l);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(inside(texts[i], panelBox)) << texts[i].name << " leaves the panel";
        // Starting at i + 1 compares each pair once and never a text with itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(texts[i], texts[j]))
                << texts[i].name << " overlaps " << texts[j].name;
    }
}

// Walks one boot per language through three alerts in turn: state "2" brings the rating request,
// the back key on the title brings the exit question, and the "broken" scene brings the error.
// Each of the first two is answered before the next is raised.
TEST(Alerts, EveryAlertFitsTheScreenInEveryLanguage) {
    const std::pair<const char*, engine::platform::Locale> languages[] = {
        {"en", {"en", "US"}},      {"fr", {"fr", "FR"}},      {"it", {"it", "IT"}},
        {"de", {"de", "DE"}},      {"es", {"es", "ES"}},      {"pt", {"pt", "BR"}},
        {"zh-Hans", {"zh", "CN"}}, {"zh-Hant", {"zh", "TW"}}, {"ja", {"ja", "JP"}},
        {"ko", {"ko", "KR"}},      {"sv", {"sv", "SE"}},      {"da", {"da", "DK"}},
        {"nl", {"nl", "NL"}},      {"nb", {"nb", "NO"}},      {"fi", {"fi", "FI"}},
        {"ru", {"ru", "RU"}},      {"ar", {"ar", "EG"}},
    };
    for (const auto& [code, locale] : languages) {
        SCOPED_TRACE(code);
        harness::TempDir dir;
        auto boot = bootWithRating(dir, "2", locale);
        // Confirms the mapping from locale to language, such as zh with TW to "zh-Hant". Otherwise
        // a fallback to English would pass the layout checks without testing this language.
        ASSERT_EQ(boot->app().language, code);
        boot->toTitle();
        ASSERT_TRUE(boot->alert());
        expectAlertFits(*boot, "the rating request");
        boot->pressAlert(3);
        boot->frames(2);
        boot->back();
        ASSERT_TRUE(boot->alert());
        expectAlertFits(*boot, "the question to leave");
        boot->pressAlert(1);
        boot->frames(2);
        boot->app().scenes().changeScene("broken", "crossfade");
        ASSERT_TRUE(boot->alert());
        expectAlertFits(*boot, "a failing scene");
    }
}

// The failure is reported at once, through the false result and an alert, but the app stops only
// when the user answers. Until then the blocker stays visible. The exit code is a failure, unlike
// the 0 of a normal exit.
TEST(SceneFailure, AlertThenTheAppStopsWithAnError) {
    auto boot = bootApp(fixtureBoot());
    boot->toTitle();
    EXPECT_FALSE(boot->app().scenes().changeScene("broken", "crossfade"));
    ASSERT_TRUE(boot->alert());
    EXPECT_EQ(boot->alert()->title, "Stagrove Class - ERROR");
    EXPECT_EQ(boot->alert()->message,
              "Stagrove ERROR: Failed to execute new( params ) function on 'broken'.");
    EXPECT_EQ(boot->alert()->buttons, std::vector<std::string>{"OK"});
    boot->frames(30);
    EXPECT_FALSE(boot->app().stopped());  // waits for the user
    EXPECT_TRUE(boot->app().scenes().blocker()->isVisible);
    boot->pressAlert(1);
    EXPECT_TRUE(boot->app().stopped());
    EXPECT_EQ(boot->app().exitCode(), EXIT_FAILURE);
    EXPECT_TRUE(boot->rt().quitRequested());
}

// A scene that was never registered gets a different message from one that throws while being
// created, and leads to the same end.
TEST(SceneFailure, UnknownSceneNamesTheModule) {
    auto boot = bootApp(fixtureBoot());
    boot->toTitle();
    boot->app().scenes().changeScene("puzzle13", "crossfade");
    ASSERT_TRUE(boot->alert());
    EXPECT_EQ(boot->alert()->message,
              "Stagrove ERROR: Failed to load module 'puzzle13' - Please check if the file exists "
              "and it is correct.");
    boot->pressAlert(0);  // closed without the button: stops all the same
    EXPECT_EQ(boot->app().exitCode(), EXIT_FAILURE);
}

}  // namespace
