// Pictures of the shell for a person to look at, written only when PELLIMORE_SCREENSHOTS names a
// folder: the splash at 1 s and 3 s, the rating alert in three scripts, the exit question. The
// checks hold either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/display/group.h"
#include "support/app_boot.h"

namespace {

void shoot(harness::BootedApp& boot, const std::string& name) {
    if (const auto dir = harness::screenshotFolder()) boot.screenshot(*dir / name);
}

harness::BootOptions atScale2() {
    harness::BootOptions o;
    o.runtime = harness::headlessOptions(960, 640);
    return o;
}

TEST(Screens, SplashFaceFadesInThenBlinks) {
    auto boot = harness::bootApp(atScale2());
    boot->frames(30);  // 1 s: the face half way in
    shoot(*boot, "shell-splash-1s.png");
    const auto faceAt1s = boot->frameHash();
    boot->frames(60);  // 3 s: the face in, eyes open between the blinks
    shoot(*boot, "shell-splash-3s.png");
    EXPECT_NE(boot->frameHash(), faceAt1s);
    boot->frames(3);  // 3100 ms: eyes closed
    shoot(*boot, "shell-splash-blink.png");
}

TEST(Screens, RatingAlertInThreeScripts) {
    const std::pair<engine::platform::Locale, const char*> cases[] = {
        {{"ja", "JP"}, "ja"}, {{"ar", "EG"}, "ar"}, {{"ru", "RU"}, "ru"}};
    for (const auto& [locale, code] : cases) {
        auto o = atScale2();
        o.locales = {locale};
        harness::TempDir dir;
        { std::ofstream(dir / "rating.data") << "2"; }
        o.dataDir = dir.path();
        auto boot = harness::bootApp(std::move(o));
        boot->toTitle();
        ASSERT_TRUE(boot->alert()) << code;
        EXPECT_GT(boot->rt().overlay().numChildren(), 0u);
        shoot(*boot, std::string("shell-rating-") + code + ".png");
    }
}

TEST(Screens, ExitQuestionOnTheTitle) {
    auto boot = harness::bootApp(atScale2());
    boot->toTitle();
    if (boot->alert()) boot->pressAlert(3);
    boot->back();
    ASSERT_TRUE(boot->alert());
    boot->frames(1);
    shoot(*boot, "shell-exit.png");
}

}  // namespace
