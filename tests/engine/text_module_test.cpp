// Where the font module is looked for: only where the game itself was put, and the install
// prefix; never a folder that happened to hold the build. A failure inside the module comes back
// to the game as an exception of the game's own.
#include "engine/display/text_module.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/text_layout.h"

namespace {

TEST(TextModule, LookedForBesideTheProgramAndInItsLibFolderThenTheInstallPrefix) {
    struct Case {
        const char* folder;
        const char* beside;
        const char* lib;
    } cases[] = {
        {"/opt/pellimore/bin/", "/opt/pellimore/bin/libpellimore_text.so",
         "/opt/pellimore/bin/../lib/pellimore/libpellimore_text.so"},
        {"/home/a/game", "/home/a/game/libpellimore_text.so",
         "/home/a/game/../lib/pellimore/libpellimore_text.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::vector<std::string> places = engine::textModulePlaces(c.folder);
        ASSERT_EQ(places.size(), 3u);
        EXPECT_EQ(places[0], c.beside);
        EXPECT_EQ(places[1], c.lib);
        EXPECT_EQ(places[2].front(), '/');
        EXPECT_TRUE(places[2].ends_with("/lib/pellimore/libpellimore_text.so")) << places[2];
    }
    // A platform that cannot name the program's folder leaves only the install prefix.
    EXPECT_EQ(engine::textModulePlaces("").size(), 1u);
}

// The module may carry a C++ runtime of its own, so nothing is thrown across: what fails in it
// is reported back and thrown here, where the game can catch it.
TEST(TextModule, AFailureInTheModuleIsThrownOnTheGamesSide) {
    engine::TextStyle style;
    style.font = "no-such-font";
    try {
        (void)engine::layoutText("Hello", style, 1);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-font"), std::string::npos) << e.what();
    }
    style.font = "system";
    engine::TextBitmap laidOut;
    EXPECT_NO_THROW(laidOut = engine::layoutText("Hello", style, 1)) << "nor is a success";
    EXPECT_GT(laidOut.pixelWidth, 0);
}

}  // namespace
