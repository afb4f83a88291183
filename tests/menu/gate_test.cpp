// The hold gates of the title: the Parents button (the only way to the parents' page), the
// banner's picture and its close button. Only an unbroken hold of 101 frames opens one.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/display/image_cache.h"
#include "engine/display/text.h"
#include "menu_fixture.h"

namespace {

using menutest::bootToTitle;
using menutest::object;

// With the banner on the Parents button stands at (400, 278); its box is 155 x 77.
constexpr float kParentsX = 400, kParentsY = 278;

struct HoldCase {
    const char* what;
    // Runs after the press; returns the frames that have passed since it.
    std::function<int(harness::BootedApp&)> meanwhile;
    int framesAfter;  // the finger then stays down this many more frames
    bool opens;
};

int nothing(harness::BootedApp&) {
    return 0;
}

class ParentsGate : public testing::TestWithParam<HoldCase> {};

TEST_P(ParentsGate, OpensOnlyAfterAnUnbrokenHoldOf101Frames) {
    const HoldCase& c = GetParam();
    auto app = bootToTitle();
    app->touchDown(0, kParentsX, kParentsY);
    app->frames(1);  // the press's own frame is the hold's first
    const int passed = 1 + c.meanwhile(*app);
    app->frames(c.framesAfter - passed);
    // Leaving takes the title's listeners away at once.
    const bool openedWhileHeld = !object(*app, "thumbnail1").hasTouchListeners();
    app->touchUp(0, kParentsX, kParentsY);
    EXPECT_EQ(openedWhileHeld, c.opens);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), c.opens ? "credits2" : "title");
}

INSTANTIATE_TEST_SUITE_P(Title, ParentsGate,
                         testing::Values(HoldCase{"held100", nothing, 100, false},
                                         HoldCase{"held101", nothing, 101, true},
                                         HoldCase{"slidOffAndBack",
                                                  [](harness::BootedApp& a) {
                                                      a.frames(49);
                                                      a.touchMove(0, kParentsX,
                                                                  200);  // above the button's box
                                                      a.frames(1);
                                                      a.touchMove(0, kParentsX, kParentsY);
                                                      a.frames(1);
                                                      return 51;
                                                  },
                                                  160, false},
                                         // One finger at a time: a second one is ignored
                                         // and the hold goes on unbroken.
                                         HoldCase{"secondFingerElsewhere",
                                                  [](harness::BootedApp& a) {
                                                      a.frames(49);
                                                      a.touchDown(1, 240, 40);
                                                      a.frames(1);
                                                      a.touchUp(1, 240, 40);
                                                      a.frames(1);
                                                      return 51;
                                                  },
                                                  101, true},
                                         HoldCase{"secondFingerOnTheButton",
                                                  [](harness::BootedApp& a) {
                                                      a.frames(49);
                                                      a.touchDown(1, kParentsX + 20, kParentsY);
                                                      a.frames(1);
                                                      a.touchMove(1, kParentsX + 200, kParentsY);
                                                      a.frames(1);
                                                      a.touchUp(1, kParentsX + 200, kParentsY);
                                                      a.frames(1);
                                                      return 52;
                                                  },
                                                  101, true},
                                         HoldCase{"cancelledThenPressedAgain",
                                                  [](harness::BootedApp& a) {
                                                      a.frames(49);
                                                      a.touchCancel(0, kParentsX, kParentsY);
                                                      a.frames(1);
                                                      a.touchDown(0, kParentsX, kParentsY);
                                                      a.frames(1);
                                                      return 51;
                                                  },
                                                  151, false},  // 100 frames since the new press
                                         HoldCase{"liftedThenHeld101",
                                                  [](harness::BootedApp& a) {
                                                      a.frames(49);
                                                      a.touchUp(0, kParentsX, kParentsY);
                                                      a.frames(1);
                                                      a.touchDown(0, kParentsX, kParentsY);
                                                      a.frames(1);
                                                      return 51;
                                                  },
                                                  152, true}),  // 101 frames since the new press
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Title, HoldingTheParentsButtonShowsTheHintAndDimsButtonAndLabel) {
    auto app = bootToTitle();
    app->touchDown(0, kParentsX, kParentsY);
    app->frames(20);  // the 400 ms fade of the hint has ended
    EXPECT_EQ(object(*app, "parentshint").alpha, 1);
    EXPECT_EQ(object(*app, "parentsbutton").alpha, 0.5f);
    EXPECT_EQ(object(*app, "parentslabel").alpha, 0.5f);
    app->touchMove(0, kParentsX + 100, kParentsY);  // off the button: the hold is broken
    app->frames(20);
    EXPECT_EQ(object(*app, "parentshint").alpha, 0);
    EXPECT_EQ(object(*app, "parentsbutton").alpha, 1);
    app->touchMove(0, kParentsX, kParentsY);  // back on: dimmed again, but not counting
    app->frames(1);
    EXPECT_EQ(object(*app, "parentsbutton").alpha, 0.5f);
    app->touchUp(0, kParentsX, kParentsY);
    app->frames(1);
    EXPECT_EQ(object(*app, "parentsbutton").alpha, 1);
}

// While the Parents button is held, the still frames of the hold decode the parents' page's
// pictures and lay out its texts: the change then decodes nothing, holds nothing afterwards, and
// the page looks as it does when built from nothing.
TEST(Title, TheParentsPageIsMadeReadyWhileItsButtonIsHeld) {
    for (const char* language : {"en", "ja"}) {  // the rate control: a picture, or a text
        SCOPED_TRACE(language);
        auto app = bootToTitle({.language = language});
        app->frames(2);  // what start-up made ready for the title is let go first
        // The title's own work ahead comes before the page's texts in the frames that draw
        // nothing: done first, the hold's frames give the page's pictures (a slice a frame at
        // the least) and then its texts (a layout a frame), well within the hold.
        menutest::standUntilWorkAheadDone(*app);
        engine::ImageCache& images = app->rt().images();
        app->touchDown(0, kParentsX, kParentsY);
        app->frames(100);  // the hold's last frame before the gate opens
        EXPECT_GT(images.prefetchedCount(), 0u);
        EXPECT_GT(engine::preparedTextCount(app->rt()), 0u);
        const std::size_t decodes = images.decodeCount();
        app->frames(
            5);  // the gate opens in the hold's frame 101, the change is asked for 100 ms later
        ASSERT_TRUE(app->app().scenes().isChangingScene());
        menutest::settle(*app);
        app->touchUp(0, kParentsX, kParentsY);
        EXPECT_EQ(images.decodeCount(), decodes) << "the page's set-up and fade decode nothing";
        EXPECT_EQ(images.prefetchedCount(), 0u) << "nothing made ready is left held";
        EXPECT_EQ(engine::preparedTextCount(app->rt()), 0u);
        app->frames(25);

        auto direct = bootToTitle({.language = language});
        direct->enter("credits2");
        direct->frames(25);
        EXPECT_EQ(app->frameHash(), direct->frameHash());
    }
}

// A hold that breaks lets go of what it made ready.
TEST(Title, ABrokenParentsHoldLetsGoOfThePageMadeReady) {
    const std::pair<const char*, std::function<void(harness::BootedApp&)>> breaks[] = {
        {"lifted", [](harness::BootedApp& a) { a.touchUp(0, kParentsX, kParentsY); }},
        {"slid off", [](harness::BootedApp& a) { a.touchMove(0, kParentsX, 200); }},
        {"cancelled", [](harness::BootedApp& a) { a.touchCancel(0, kParentsX, kParentsY); }},
    };
    for (const auto& [what, breakHold] : breaks) {
        SCOPED_TRACE(what);
        auto app = bootToTitle();
        app->frames(2);
        app->touchDown(0, kParentsX, kParentsY);
        app->frames(60);
        ASSERT_GT(app->rt().images().prefetchedCount(), 0u);
        breakHold(*app);
        app->frames(1);
        EXPECT_EQ(app->rt().images().prefetchedCount(), 0u);
        EXPECT_EQ(app->rt().images().prefetchPending(), 0u);
        EXPECT_EQ(engine::preparedTextCount(app->rt()), 0u);
    }
}

// ---- the banner

constexpr float kPictureX = 253, kPictureY = 275;
constexpr float kCloseX = 80, kCloseY = 247;

struct BannerCase {
    shell::Flavour flavour;
    bool opensSomething;
};

class BannerHold : public testing::TestWithParam<BannerCase> {};

TEST_P(BannerHold, OpensTheFlavoursTargetAfter101Frames) {
    const BannerCase& c = GetParam();
    auto app = bootToTitle({.flavour = c.flavour});
    app->frames(20);  // the banner has faded in
    const auto& opened = app->app().system().openedUrls();
    app->touchDown(0, kPictureX, kPictureY);
    app->frames(100);
    EXPECT_TRUE(opened.empty());
    app->frames(1);
    if (c.opensSomething) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], app->app().links.banner);
    } else {
        EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(object(*app, "bannerpicture").alpha, 1);
    app->touchUp(0, kPictureX, kPictureY);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "title");
}

INSTANTIATE_TEST_SUITE_P(Title, BannerHold,
                         testing::Values(BannerCase{shell::Flavour::googleapp, true},
                                         BannerCase{shell::Flavour::appleapp, true},
                                         BannerCase{shell::Flavour::amazonapp, true},
                                         BannerCase{shell::Flavour::samsungapp, true},
                                         BannerCase{shell::Flavour::windowsapp, true},
                                         BannerCase{shell::Flavour::nookapp, false}),
                         [](const auto& info) {
                             return std::string(shell::flavourName(info.param.flavour));
                         });

TEST(Title, BannerTargetsOtherThanThePromotedAppAreTheMoreAppsList) {
    for (shell::Flavour f : {shell::Flavour::appleapp, shell::Flavour::amazonapp,
                             shell::Flavour::samsungapp, shell::Flavour::windowsapp}) {
        auto app = bootToTitle({.flavour = f});
        EXPECT_EQ(app->app().links.banner, app->app().links.moreApps) << shell::flavourName(f);
    }
}

// Touches reach the title one at a time: a second hand neither breaks the hold nor
// presses anything of its own.
TEST(Title, ASecondFingerNeitherBreaksABannerHoldNorPressesAnything) {
    auto app = bootToTitle();
    app->frames(20);
    app->touchDown(0, kPictureX, kPictureY);
    app->frames(40);
    const float thumb = menutest::thumbX(*app, 1);
    app->touchDown(1, thumb, 161);  // on thumbnail 1
    app->frames(1);
    EXPECT_EQ(object(*app, "thumbnail1").alpha, 1);
    app->touchUp(1, thumb, 161);
    app->frames(59);
    EXPECT_TRUE(app->app().system().openedUrls().empty());
    app->frames(1);  // the 101st frame of the hold
    EXPECT_EQ(app->app().system().openedUrls().size(), 1u);
    app->touchUp(0, kPictureX, kPictureY);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "title");
}

TEST(Title, ACloseHoldRemovesTheBannerForGood) {
    harness::TempDir dir;
    {
        auto app = bootToTitle({.dataDir = dir.path()});
        app->frames(20);
        app->touchDown(0, kCloseX, kCloseY);
        app->frames(100);
        EXPECT_TRUE(app->app().settings().boolean("adsactive3"));
        app->frames(1);
        EXPECT_FALSE(app->app().settings().boolean("adsactive3", true));
        app->touchUp(0, kCloseX, kCloseY);
        app->frames(2);
        // While it fades out the picture still takes touches, but a closing banner takes no
        // hold: one begun now would open the link seconds after the banner has gone.
        ASSERT_GT(object(*app, "bannerpicture").alpha, 0);
        app->touchDown(0, kPictureX, kPictureY);
        app->frames(110);
        app->touchUp(0, kPictureX, kPictureY);
        app->frames(1);
        EXPECT_TRUE(app->app().system().openedUrls().empty());
        for (const char* name :
             {"bannerplate", "bannertext", "bannerpicture", "closebutton", "closehint"})
            EXPECT_EQ(object(*app, name).alpha, 0) << name;
        // The buttons keep their places until the title is built again.
        EXPECT_EQ(object(*app, "parentsbutton").x, 400);
        EXPECT_EQ(object(*app, "settingsbutton").x, 35);
        // A closed banner takes no more holds.
        app->touchDown(0, kPictureX, kPictureY);
        app->frames(110);
        app->touchUp(0, kPictureX, kPictureY);
        app->frames(1);
        EXPECT_TRUE(app->app().system().openedUrls().empty());
    }
    // The next launch: saved on disk, so the title comes up without a banner.
    auto again = bootToTitle({.dataDir = dir.path()});
    again->frames(20);
    EXPECT_EQ(object(*again, "parentsbutton").x, 185);
    EXPECT_EQ(object(*again, "parentsbutton").y, 278);
    EXPECT_EQ(object(*again, "settingsbutton").x, 320);
    EXPECT_EQ(object(*again, "settingsbutton").y, 270);
    EXPECT_EQ(object(*again, "bannerpicture").alpha, 0);
}

TEST(Title, OtherOutletsShowNoBannerAndNoParentsButton) {
    auto app = bootToTitle({.flavour = shell::Flavour::otherapp});
    app->frames(20);
    EXPECT_FALSE(object(*app, "parentsbutton").isVisible);
    EXPECT_FALSE(object(*app, "parentslabel").isVisible);
    EXPECT_EQ(object(*app, "bannerpicture").alpha, 0);
    EXPECT_EQ(object(*app, "settingsbutton").x, 240);
    EXPECT_EQ(object(*app, "savearrow").x, 240);
    EXPECT_EQ(object(*app, "settingslabel").x, 240);
    app->touchDown(0, 185, 278);  // where a Parents button would stand
    app->frames(110);
    app->touchUp(0, 185, 278);
    EXPECT_EQ(menutest::sceneAfterLeaving(*app), "title");
}

}  // namespace

namespace {

// The back key on the title asks whether to leave the app, also while the title fades in.
TEST(Title, TheBackKeyAsksWhetherToLeaveTheApp) {
    auto app = menutest::bootToTitle();
    app->back();
    ASSERT_TRUE(app->alert().has_value());
    EXPECT_EQ(app->alert()->title, "Exit App");
    EXPECT_EQ(app->alert()->buttons, (std::vector<std::string>{"NO", "YES"}));
    app->pressAlert(1);  // NO
    app->frames(2);
    EXPECT_FALSE(app->alert().has_value());
    EXPECT_EQ(app->app().scenes().getCurrScene(), "title");
    EXPECT_FALSE(app->app().stopped());

    // From the parents' page back towards the title: the title is loaded during the fade.
    app->enter("credits2");
    app->back();
    app->frames(5);
    ASSERT_TRUE(app->app().scenes().isChangingScene());
    app->back();
    ASSERT_TRUE(app->alert().has_value());
    app->pressAlert(2);  // YES
    app->frames(1);
    EXPECT_TRUE(app->app().stopped());
}

}  // namespace

namespace {

// Whatever raised an object of the title, the next frame puts layers 2 to 42 back on top in
// their order, with the background at the bottom.
TEST(Title, TheLayerOrderIsRestoredEveryFrame) {
    auto app = menutest::bootToTitle();
    auto& group = *object(*app, "background").parent();
    const auto before = group.children();
    group.insert(group.child(0));               // the background on top
    group.insert(app->find("thumbnail3"));      // a thumbnail above the close button
    group.insert(0, app->find("closebutton"));  // the close button at the bottom
    app->frames(1);
    EXPECT_EQ(group.children(), before);
}

}  // namespace
