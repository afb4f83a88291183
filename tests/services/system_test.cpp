/*
 * Checks the platform layer through a headless System, with one fresh instance built from a
 * SystemConfig per scenario. Link tests pass a URL to openUrl and then look at both outlets:
 * openedUrls for accepted links, and the report callback for refused ones. The device tests feed
 * locale and platform overrides through the config and read them back from deviceInfo. The last
 * test covers quitting, which only sets a flag to be polled.
 */
#include "engine/platform/system.h"

#include <gtest/gtest.h>

namespace {

using engine::platform::Locale;
using engine::platform::System;
using engine::platform::SystemConfig;

struct UrlCase {
    const char* url;
    bool opens;
};

class UrlSchemes : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlSchemes, OnlyHttpsAndStoreLinksOpen) {
    const auto& c = GetParam();
    // Declared before system because the report callback holds a reference to it, so the vector
    // must outlive the System that may call it.
    std::vector<std::string> messages;
    SystemConfig config;
    config.headless = true;
    config.report = [&](const std::string& m) { messages.push_back(m); };
    System system(config);

    EXPECT_EQ(system.openUrl(c.url), c.opens);
    if (c.opens) {
        EXPECT_EQ(system.openedUrls(), std::vector<std::string>{c.url});
        EXPECT_TRUE(messages.empty());
    } else {
        EXPECT_TRUE(system.openedUrls().empty());
        ASSERT_EQ(messages.size(), 1u) << "a refused link is logged";
        EXPECT_NE(messages[0].find("refused"), std::string::npos) << messages[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, UrlSchemes,
    ::testing::Values(
        UrlCase{"https://www.example.com/support", true}, UrlCase{"HTTPS://www.example.com/", true},
        UrlCase{"market://details?id=com.example.puzzles", true},
        UrlCase{"samsungapps://SellerDetail/abc123", true}, UrlCase{"zune:reviewapp", true},
        UrlCase{"zune:search?publisher=Example&type=app", true},
        UrlCase{"amzn://apps/android?p=com.example.puzzles", true},
        UrlCase{"http://www.example.com/", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"intent://scan/#Intent;end", false},
        UrlCase{"mailto:someone@example.com", false}, UrlCase{"https:", false},
        UrlCase{"https:///path-only", false}, UrlCase{"https://example.com/a b", false},
        UrlCase{"https://example.com/\n--arg", false}, UrlCase{"www.example.com", false},
        UrlCase{"", false}));

TEST(System, DeviceInfoUsesOverridesAndNeverHasAnEmptyLocaleList) {
    SystemConfig config;
    config.headless = true;
    config.platformName = "Android";
    config.platformVersion = "10.3.1";
    config.locales = std::vector<Locale>{{"zh", "TW"}, {"en", "GB"}};
    System system(config);
    EXPECT_EQ(system.deviceInfo().platformName, "Android");
    EXPECT_EQ(system.deviceInfo().platformVersion, "10.3.1");
    EXPECT_EQ(system.deviceInfo().language(), "zh");
    EXPECT_EQ(system.deviceInfo().locale().identifier(), "zh_TW");
    EXPECT_EQ(system.deviceInfo().locales.size(), 2u);

    SystemConfig none;
    none.headless = true;
    // An explicitly empty list falls back to plain "en", whose identifier has no underscore
    // because there is no country part.
    none.locales = std::vector<Locale>{};
    System empty(none);
    EXPECT_EQ(empty.deviceInfo().language(), "en");
    EXPECT_EQ(empty.deviceInfo().locale().identifier(), "en");

    SystemConfig plain;
    plain.headless = true;
    // Nothing is overridden here, so the values depend on the machine running the test and only
    // their presence can be checked.
    System real(plain);
    EXPECT_FALSE(real.deviceInfo().platformName.empty());
    EXPECT_FALSE(real.deviceInfo().locales.empty());
}

TEST(System, QuitIsARequestTheLoopReads) {
    SystemConfig config;
    config.headless = true;
    System system(config);
    EXPECT_FALSE(system.quitRequested());
    system.requestQuit();
    EXPECT_TRUE(system.quitRequested());
}

}  // namespace
