// The rating request's decisions: every file state, flavour and platform version.
#include "game/shell/rating.h"

#include <gtest/gtest.h>

namespace {

using shell::Flavour;
using shell::RatingPrompt;

// Checks how the stored rating text turns into the next step. A version string becomes one number,
// ratingDecision turns file content, flavour, platform and version into what to write and which
// prompt to show, and ratingAfterButton gives the text that follows an answer. For a flavour that
// asks, the state goes from no file to "1", to "2", and then to a prompt, while "10" ends the
// asking.
TEST(Rating, LeadingVersionReadsTheFirstFourCharacters) {
    // The cut comes before the parse: "9.3.5" becomes "9.3.", which does not read as a number and
    // gives 0, while "10.3.1" becomes "10.3".
    const std::pair<const char*, double> cases[] = {
        {"9.3.5", 0}, {"10.3.1", 10.3}, {"10.3", 10.3}, {"10.2", 10.2},        {"11", 11},
        {"", 0},      {"abc", 0},       {"10.", 10},    {"6.1.0-14-amd64", 0}, {"12.0", 12.0},
        {".5", 0.5},  {"1..2", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(shell::leadingVersion(text), expected) << "'" << text << "'";
}

struct DecisionCase {
    // Nullopt means the file could not be read and expects create; an empty string is a file that
    // was read, and counts as damaged for googleapp.
    std::optional<std::string_view> content;
    Flavour flavour;
    const char* platform;
    const char* version;
    bool create;
    // Nullopt leaves the file as it is, so after an alert the state stays "2" until a button's
    // result replaces it.
    std::optional<std::string> write;
    RatingPrompt prompt;
    bool damaged;
};

TEST(Rating, EachStateMovesOnOrAsks) {
    const auto none = std::nullopt;
    const DecisionCase cases[] = {
        {none, Flavour::googleapp, "Android", "13", true, "1", RatingPrompt::none, false},
        {"0", Flavour::googleapp, "Android", "13", false, "1", RatingPrompt::none, false},
        {"1", Flavour::googleapp, "Android", "13", false, "2", RatingPrompt::none, false},
        {"2", Flavour::googleapp, "Android", "13", false, none, RatingPrompt::alert, false},
        {"10", Flavour::googleapp, "Android", "13", false, none, RatingPrompt::none, false},
        {"2\n", Flavour::googleapp, "Linux", "", false, none, RatingPrompt::alert, false},
        // iOS from 10.3 on uses the store's prompt and never asks again.
        {"2", Flavour::appleapp, "iOS", "10.3.1", false, "10", RatingPrompt::reviewPrompt, false},
        {"2", Flavour::appleapp, "iOS", "9.3.5", false, none, RatingPrompt::alert, false},
        {"2", Flavour::appleapp, "iOS", "", false, none, RatingPrompt::alert, false},
        {"2", Flavour::googleapp, "Android", "10.3", false, none, RatingPrompt::alert, false},
        // The other outlets never ask, whatever the file holds.
        {"2", Flavour::otherapp, "Linux", "", false, none, RatingPrompt::none, false},
        {none, Flavour::otherapp, "Linux", "", true, none, RatingPrompt::none, false},
        {"junk", Flavour::otherapp, "Linux", "", false, none, RatingPrompt::none, false},
        // Damaged content is left alone rather than pestering someone who said no.
        {"", Flavour::googleapp, "Linux", "", false, none, RatingPrompt::none, true},
        {"abc", Flavour::googleapp, "Linux", "", false, none, RatingPrompt::none, true},
        {"3", Flavour::googleapp, "Linux", "", false, none, RatingPrompt::none, true},
        {"\x01\xff", Flavour::nookapp, "Linux", "", false, none, RatingPrompt::none, true},
    };
    for (const auto& c : cases) {
        const auto d = shell::ratingDecision(c.content, c.flavour, c.platform, c.version);
        const std::string what = std::string(c.content.value_or("<unreadable>")) + " " +
                                 std::string(shell::flavourName(c.flavour)) + " " + c.platform +
                                 " " + c.version;
        EXPECT_EQ(d.create, c.create) << what;
        EXPECT_EQ(d.write, c.write) << what;
        EXPECT_EQ(d.prompt, c.prompt) << what;
        EXPECT_EQ(d.damaged, c.damaged) << what;
    }
}

// Buttons count from 1. The second restarts the cycle at "0", so two more decisions pass ("0" to
// "1", "1" to "2") before the next prompt; an index outside 1 to 3 writes nothing.
TEST(Rating, ButtonsWriteTheirState) {
    EXPECT_EQ(shell::ratingAfterButton(1), "10");
    EXPECT_EQ(shell::ratingAfterButton(2), "0");
    EXPECT_EQ(shell::ratingAfterButton(3), "10");
    EXPECT_EQ(shell::ratingAfterButton(0), std::nullopt);
    EXPECT_EQ(shell::ratingAfterButton(4), std::nullopt);
}

}  // namespace
