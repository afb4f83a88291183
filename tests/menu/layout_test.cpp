// Every language's labels fit the room their screen gives them: the settings panel's row of six
// texts, the title's Parents label and settings label, the hints, and the parents' page's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/display/text.h"
#include "game/menu/layouts.h"
#include "menu_fixture.h"

namespace {

using menutest::object;

struct Extent {
    std::string name;
    float left, right;
};

Extent extentOf(harness::BootedApp& app, const std::string& name) {
    auto& o = object(app, name);
    const float half = o.width() * std::abs(o.xScale) / 2;
    return {name, o.x - half, o.x + half};
}

// The row of the settings panel: no text runs into its neighbour, none leaves the screen.
void expectRowFits(harness::BootedApp& app, const std::string& language, const char* when) {
    std::vector<Extent> row;
    for (const char* n : {"numbertext", "pieceslabel", "backgroundlabel", "backgroundstate",
                          "outlinelabel", "outlinestate"})
        row.push_back(extentOf(app, n));
    std::sort(row.begin(), row.end(), [](auto& a, auto& b) { return a.left < b.left; });
    EXPECT_GE(row.front().left, 0) << language << " " << when << ": " << row.front().name;
    EXPECT_LE(row.back().right, 480) << language << " " << when << ": " << row.back().name;
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_LE(row[i - 1].right, row[i].left)
            << language << " " << when << ": " << row[i - 1].name << " runs into " << row[i].name;
}

void expectOnScreen(harness::BootedApp& app, const std::string& language,
                    std::initializer_list<const char*> names) {
    for (const char* n : names) {
        const Extent e = extentOf(app, n);
        EXPECT_GE(e.left, 0) << language << ": " << n;
        EXPECT_LE(e.right, 480) << language << ": " << n;
    }
}

class LanguageLayout : public testing::TestWithParam<std::string_view> {};

TEST_P(LanguageLayout, TitleAndPanelTextsFit) {
    const std::string language(GetParam());
    auto app = menutest::bootToTitle({.language = language});
    expectRowFits(*app, language, "at first");
    // The other state texts and the widest count.
    app->tap(35, 270);  // open the panel
    app->frames(20);
    app->tap(240, 150);
    app->tap(397, 150);
    for (int i = 0; i < 4; ++i) app->tap(83, 150);  // 24 pieces
    expectRowFits(*app, language, "switched off, 24 pieces");

    // The Parents label stays inside its pill (the straight part between its round ends).
    const Extent label = extentOf(*app, "parentslabel");
    const Extent pill = extentOf(*app, "parentsbutton");
    EXPECT_GE(label.left, pill.left + 8) << language;
    EXPECT_LE(label.right, pill.right - 8) << language;

    // The two-line settings label: on screen and clear of the banner's plate at its right.
    auto& settingsLabel = static_cast<engine::Group&>(object(*app, "settingslabel"));
    const Extent plate = extentOf(*app, "bannerplate");
    for (const auto& line : settingsLabel.children()) {
        const float half = line->width() * std::abs(line->xScale) / 2;
        EXPECT_GE(settingsLabel.x - half, 0) << language;
        EXPECT_LE(settingsLabel.x + half, plate.left) << language;
    }
    expectOnScreen(*app, language, {"parentshint", "bannerhint", "closehint", "savelabel"});
}

TEST_P(LanguageLayout, ParentsPageTextsFit) {
    const std::string language(GetParam());
    auto app = menutest::bootToTitle({.language = language});
    app->enter("credits2");
    expectOnScreen(*app, language,
                   {"illustratorcredit", "fullcredits", "textObject3", "webbutton", "ratebutton",
                    "producercredit", "morebrannoch"});
    // The two links beside the back button stay clear of it.
    const Extent back = extentOf(*app, "back");
    for (const char* n : {"textObject3", "morebrannoch"})
        EXPECT_GE(extentOf(*app, n).left, back.right) << language << ": " << n;
}

INSTANTIATE_TEST_SUITE_P(Menu, LanguageLayout, testing::ValuesIn(menu::kLanguages),
                         [](const auto& info) {
                             std::string n(info.param);
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
