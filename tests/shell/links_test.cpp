// The links file: every flavour's targets, and which addresses may open at all.
#include "game/shell/links.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/url_rule.h"

namespace {

using shell::Flavour;

// The file as the build placed it beside the generated assets.
std::string shippedLinksFile() {
    std::ifstream in(std::string(PELLIMORE_ASSETS_DIR) + "/links.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One allow-list for the links file and for opening: both answer alike on every case.
TEST(Links, OnlyHttpsAndStoreSchemesOpen) {
    const std::pair<const char*, bool> cases[] = {
        {"https://www.brannochveldquist.com/", true},
        {"market://details?id=x", true},
        {"samsungapps://ProductDetail/x", true},
        {"zune:reviewapp", true},
        {"amzn://apps/android?p=x", true},
        {"http://www.brannochveldquist.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:", false},
        {"", false},
        {"HTTPS://x", true},
        {"itms-apps://itunes.apple.com/app/id1", false},
        {"https://a.example/ b", false},
    };
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(shell::isOpenableLink(url), ok) << url;
        EXPECT_EQ(engine::platform::isAllowedUrl(url), ok) << url;
    }
}

TEST(Links, ShippedFileGivesEachFlavourItsTargets) {
    struct Expect {
        Flavour flavour;
        const char* rateScheme;  // "" when nothing opens
        bool hasMoreApps;
        std::size_t tiles;
    };
    const Expect cases[] = {
        {Flavour::googleapp, "market:", true, 0}, {Flavour::appleapp, "https:", true, 0},
        {Flavour::amazonapp, "https:", true, 0},  {Flavour::samsungapp, "samsungapps:", true, 0},
        {Flavour::windowsapp, "zune:", true, 0},  {Flavour::nookapp, "", false, 6},
        {Flavour::otherapp, "", false, 0},
    };
    const std::string file = shippedLinksFile();
    ASSERT_FALSE(file.empty()) << "links.json is missing from " << PELLIMORE_ASSETS_DIR;
    for (const auto& c : cases) {
        auto links = shell::parseLinks(file, c.flavour);
        ASSERT_TRUE(links) << shell::flavourName(c.flavour);
        EXPECT_EQ(links->rate.substr(0, std::string_view(c.rateScheme).size()), c.rateScheme)
            << shell::flavourName(c.flavour);
        EXPECT_EQ(std::string_view(c.rateScheme).empty(), links->rate.empty());
        EXPECT_EQ(!links->moreApps.empty(), c.hasMoreApps) << shell::flavourName(c.flavour);
        EXPECT_EQ(links->storeTiles.size(), c.tiles) << shell::flavourName(c.flavour);
        EXPECT_TRUE(shell::isOpenableLink(links->website));
        EXPECT_TRUE(shell::isOpenableLink(links->illustrator));
    }
    EXPECT_EQ(shell::parseLinks(file, Flavour::windowsapp)->rate, "zune:reviewapp");
}

// A desktop opens web links only: the default build's rating, more-apps and banner targets are
// https, and it keeps the back key and the rating request.
TEST(Links, DefaultFlavourOpensOnADesktop) {
    auto links = shell::parseLinks(shippedLinksFile(), shell::kDefaultFlavour);
    ASSERT_TRUE(links);
    for (const std::string* url : {&links->rate, &links->moreApps, &links->banner})
        EXPECT_EQ(url->substr(0, 8), "https://") << *url;
    EXPECT_TRUE(shell::traits(shell::kDefaultFlavour).handlesBackKey);
    EXPECT_TRUE(shell::traits(shell::kDefaultFlavour).asksForRating);
}

TEST(Links, BadEntriesAreDroppedAndBadFilesRefused) {
    const char* file = R"({"shared": {"website": "https://a.example/"},
                           "googleapp": {"rate": "http://plain.example/", "moreapps": 7,
                                         "banner": "market://details?id=b",
                                         "website": "javascript:x"}})";
    auto links = shell::parseLinks(file, Flavour::googleapp);
    ASSERT_TRUE(links);
    EXPECT_EQ(links->rate, "");
    EXPECT_EQ(links->moreApps, "");
    EXPECT_EQ(links->banner, "market://details?id=b");
    EXPECT_EQ(links->website, "https://a.example/");  // the bad override falls back to shared
    for (const char* broken : {"", "{", "[1,2]", "\"text\"", "\xff\xfe"})
        EXPECT_FALSE(shell::parseLinks(broken, Flavour::googleapp)) << broken;
}

}  // namespace
