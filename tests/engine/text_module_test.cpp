// Where the font module is looked for: only where the game itself was put, and the install
// prefix; never a folder that happened to hold the build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/text_module.h"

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

}  // namespace
