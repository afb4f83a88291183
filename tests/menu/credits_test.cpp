// The parents' page: every link per store flavour, the Nook tiles, the back button and key.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/menu/credits_scene.h"
#include "menu_fixture.h"

namespace {

using menutest::object;
using shell::Flavour;

// Boots to the title first and only then enters the page, so a test that must change the app's
// links before the page is entered cannot use this helper. The language matters to tests that
// measure the rate control, which is a picture in English and a text in some other languages.
std::unique_ptr<harness::BootedApp> bootToCredits(Flavour flavour, std::string language = "en") {
    auto app = menutest::bootToTitle({.flavour = flavour, .language = std::move(language)});
    app->enter("credits2");
    return app;
}

// Where a link is: its object's place.
void tapOn(harness::BootedApp& app, const char* name) {
    // The place is read at the moment of the tap, so a control that stands elsewhere in another
    // flavour is still hit. Alpha and visibility are not looked at, which lets tests tap objects
    // that ought to take no touch.
    auto& o = object(app, name);
    app.tap(o.x, o.y);
}

// Which link each control opens, by flavour; nullptr: nothing opens.
using LinkOf = std::string shell::Links::*;
// A row names a member of Links, not an address, because the table is built before any app exists.
// The test looks the address up in the app it boots.
struct LinkCase {
    Flavour flavour;
    const char* control;
    std::optional<LinkOf> opens;
};

class CreditsLink : public testing::TestWithParam<LinkCase> {};

TEST_P(CreditsLink, OpensTheFlavoursTarget) {
    const LinkCase& c = GetParam();
    auto app = bootToCredits(c.flavour);
    tapOn(*app, c.control);
    const auto& opened = app->app().system().openedUrls();
    if (c.opens) {
        ASSERT_EQ(opened.size(), 1u);
        // The inner star unwraps the optional and the pointer to member then picks that field from
        // this app's links: a "ratebutton" row compares with links.rate.
        const std::string& target = app->app().links.*(*c.opens);
        // Were the target empty, an empty address handed to the system would compare equal below
        // and the case would pass.
        EXPECT_FALSE(target.empty());
        EXPECT_EQ(opened[0], target);
    } else {
        EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(app->app().scenes().getCurrScene(), "credits2");
}

// Five flavours share the same four rows, and the other two spell theirs out, which gives 5 x 4 +
// 4 + 4 = 28 cases, each with its own app.
std::vector<LinkCase> linkCases() {
    std::vector<LinkCase> cases;
    for (Flavour f : {Flavour::googleapp, Flavour::appleapp, Flavour::amazonapp,
                      Flavour::samsungapp, Flavour::windowsapp}) {
        cases.push_back({f, "ratebutton", &shell::Links::rate});
        cases.push_back({f, "morebrannoch", &shell::Links::moreApps});
        cases.push_back({f, "textObject3", &shell::Links::illustrator});
        cases.push_back({f, "webbutton", &shell::Links::website});
    }
    cases.push_back({Flavour::nookapp, "ratebutton", std::nullopt});
    cases.push_back({Flavour::nookapp, "morebrannoch", std::nullopt});  // shows the tiles
    cases.push_back({Flavour::nookapp, "textObject3", &shell::Links::illustrator});
    cases.push_back({Flavour::nookapp, "webbutton", &shell::Links::website});
    cases.push_back({Flavour::otherapp, "ratebutton", std::nullopt});
    cases.push_back({Flavour::otherapp, "morebrannoch", std::nullopt});
    cases.push_back({Flavour::otherapp, "textObject3", &shell::Links::illustrator});
    cases.push_back({Flavour::otherapp, "webbutton", std::nullopt});  // invisible, takes nothing
    return cases;
}

// Test names must be unique within the suite; a flavour and a control occur together in only one
// row.
INSTANTIATE_TEST_SUITE_P(Credits, CreditsLink, testing::ValuesIn(linkCases()),
                         [](const auto& info) {
                             return std::string(shell::flavourName(info.param.flavour)) + "_" +
                                    info.param.control;
                         });

struct ReleaseCase {
    float x;
    bool opens;
};

// Pressed where it is drawn (at 0.95), released near its right edge: the release counts inside its
// unscaled 355 x 58 around (253, 85), edges included.
TEST(Credits, TheEnglishRateControlAnswersOverItsUnscaledPicture) {
    // The unscaled right edge is 253 + 355 / 2 = 430.5, while the picture drawn at 0.95 ends near
    // 421.6. So 420 is inside both, 430.5 only inside the unscaled box and exactly on its edge,
    // and 431 is outside both.
    for (const ReleaseCase c :
         {ReleaseCase{420, true}, ReleaseCase{430.5f, true}, ReleaseCase{431, false}}) {
        auto app = bootToCredits(Flavour::googleapp);
        auto& rate = object(*app, "ratebutton");
        ASSERT_EQ(rate.width(), 355);
        ASSERT_EQ(rate.y, 85);
        app->touchDown(0, 253, 85);
        app->frames(1);
        app->touchUp(0, c.x, 85);
        app->frames(1);
        EXPECT_EQ(app->app().system().openedUrls().size(), c.opens ? 1u : 0u) << c.x;
    }
}

TEST(Credits, APressThatEndsOutsideOpensNothingAndRestoresTheControl) {
    auto app = bootToCredits(Flavour::googleapp);
    auto& web = object(*app, "webbutton");
    app->touchDown(0, web.x, web.y);
    app->frames(1);
    EXPECT_EQ(web.alpha, 0.5f);
    app->touchMove(0, web.x, web.y + 60);
    app->frames(1);
    // Alpha is back while the finger is still down: sliding off restores the control, without
    // waiting for the release.
    EXPECT_EQ(web.alpha, 1);
    app->touchUp(0, web.x, web.y + 60);
    app->frames(1);
    EXPECT_TRUE(app->app().system().openedUrls().empty());
    EXPECT_EQ(web.alpha, 1);
}

// Without a store list the illustrator's link stays dimmed once it has opened; with one it
// comes back to full alpha.
TEST(Credits, TheIllustratorsLinkStaysDimmedAfterOpeningOnlyWithoutAStoreList) {
    // The alphas are written as floats because the braced list needs one pair type throughout; a
    // plain 1 would make a pair with an int and not compile.
    for (const auto& [flavour, after] :
         {std::pair{Flavour::nookapp, 0.5f}, std::pair{Flavour::otherapp, 0.5f},
          std::pair{Flavour::googleapp, 1.f}}) {
        auto app = bootToCredits(flavour);
        tapOn(*app, "textObject3");
        EXPECT_EQ(app->app().system().openedUrls().size(), 1u) << shell::flavourName(flavour);
        EXPECT_EQ(object(*app, "textObject3").alpha, after) << shell::flavourName(flavour);
    }
}

// A press the platform cancels lets go of the focus and keeps the control's alpha. Its press
// ends all the same: a later finger that slides onto the control and lifts there opens nothing.
TEST(Credits, ACancelledPressKeepsItsAlphaAndALaterReleaseOverItOpensNothing) {
    auto app = bootToCredits(Flavour::googleapp);
    auto& web = object(*app, "webbutton");
    app->touchDown(0, web.x, web.y);
    app->frames(1);
    app->touchCancel(0, web.x, web.y);
    app->frames(1);
    EXPECT_EQ(web.alpha, 0.5f);
    EXPECT_EQ(app->rt().input().focus(0), nullptr);
    app->touchDown(1, web.x, web.y + 60);  // below the link, on the background
    app->frames(1);
    app->touchMove(1, web.x, web.y);
    app->frames(1);
    app->touchUp(1, web.x, web.y);
    app->frames(1);
    EXPECT_TRUE(app->app().system().openedUrls().empty());
    // Still dimmed: the second finger's slide and release did not light the control either.
    EXPECT_EQ(web.alpha, 0.5f);
    // A real press and release opens it and lights it again.
    tapOn(*app, "webbutton");
    // One address, not two, confirms that the earlier release added nothing.
    EXPECT_EQ(app->app().system().openedUrls().size(), 1u);
    EXPECT_EQ(web.alpha, 1);
}

TEST(Credits, NookTilesFadeInAndEachAsksForItsOwnStorePopup) {
    auto app = bootToCredits(Flavour::nookapp);
    EXPECT_EQ(object(*app, "ratebutton").y, 25);
    EXPECT_EQ(object(*app, "back").y, 154);
    // This tap must come before the tiles are shown; its effect, if it had one, would appear in
    // the popup list checked below.
    tapOn(*app, "brannoch3");  // at alpha 0 it takes no touch
    tapOn(*app, "morebrannoch");
    app->frames(20);
    auto* page = dynamic_cast<menu::CreditsScene*>(app->app().scenes().loadedModule("credits2"));
    ASSERT_NE(page, nullptr);
    // Empty here covers both taps so far: the one on the hidden tile and the one that showed the
    // tiles.
    EXPECT_TRUE(page->storePopups().empty());
    const auto& ids = app->app().links.storeTiles;
    ASSERT_EQ(ids.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(object(*app, "brannoch" + std::to_string(i)).alpha, 1);
        tapOn(*app, ("brannoch" + std::to_string(i)).c_str());
    }
    // The whole lists are compared, so a tile that asked for another's popup, asked twice or
    // stayed silent fails, as does a wrong order.
    EXPECT_EQ(page->storePopups(), ids);
    EXPECT_TRUE(app->app().system().openedUrls().empty());
}

TEST(Credits, OtherOutletsShowTilesThatDoNothing) {
    auto app = bootToCredits(Flavour::otherapp);
    EXPECT_EQ(object(*app, "webbutton").alpha, 0);
    auto& rate = object(*app, "ratebutton");
    app->touchDown(0, rate.x, rate.y);
    app->frames(1);
    // A control that listens dims to 0.5 on a press, so full alpha shows that nothing took this
    // one.
    EXPECT_EQ(rate.alpha, 1) << "the rate control has no handler here";
    app->touchUp(0, rate.x, rate.y);
    tapOn(*app, "morebrannoch");
    app->frames(20);
    // The tile is fully shown before it is tapped, so the empty popup list below is not owed to
    // alpha 0.
    EXPECT_EQ(object(*app, "brannoch1").alpha, 1);
    tapOn(*app, "brannoch1");
    auto* page = dynamic_cast<menu::CreditsScene*>(app->app().scenes().loadedModule("credits2"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->storePopups().empty());
}

TEST(Credits, AMissingOrUnsafeLinkOpensNothingAndSaysSo) {
    // The three targets are an empty one, a script scheme and plain http.
    for (std::string target :
         {std::string(), std::string("javascript:alert(1)"), std::string("http://example.com/")}) {
        // Declared before the app, so it is there from the boot on and is destroyed after the app.
        menutest::Faults faults;
        auto app = menutest::bootToTitle();
        // Replaced while the title stands, so the page is entered with the bad target already in
        // place.
        app->app().links.website = target;
        app->enter("credits2");
        tapOn(*app, "webbutton");
        EXPECT_TRUE(app->app().system().openedUrls().empty()) << target;
        EXPECT_FALSE(faults.all().empty()) << target;
    }
}

struct WayBack {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*act)(harness::BootedApp&);
};

class CreditsBack : public testing::TestWithParam<WayBack> {};

TEST_P(CreditsBack, LeavesForTheTitle100msLater) {
    auto app = bootToCredits(Flavour::googleapp);
    GetParam().act(*app);
    app->frames(2);
    // Two frames are shorter than the 100 ms wait, so the change must not have begun yet.
    EXPECT_FALSE(app->app().scenes().isChangingScene());
    EXPECT_EQ(menutest::sceneAfterLeaving(*app, 2), "title");
    // The next visit starts afresh.
    app->enter("credits2");
    EXPECT_EQ(object(*app, "brannoch1").alpha, 0);
}

INSTANTIATE_TEST_SUITE_P(Credits, CreditsBack,
                         testing::Values(WayBack{"button",
                                                 [](harness::BootedApp& a) { tapOn(a, "back"); }},
                                         WayBack{"key", [](harness::BootedApp& a) { a.back(); }}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
