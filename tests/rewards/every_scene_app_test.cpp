// Every one of the twelve puzzles played through in one run of the game, one
// after the other from the title, each reward scene then checked for its
// features: what moves and which way (with the drive held where there is one),
// what sounds on its buttons, and what stands in which layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "game/puzzles/scenery_rules.h"
#include "support/app_boot.h"
#include "support/puzzle_play.h"

namespace {

using engine::audio::AudioEvent;

enum Way { still = 0, right = 1, left = -1, turns = 2 };

// One thing of a scene and what it does while the scene runs.
struct Mover {
    std::vector<std::string> any;  // one of these (the lane's vehicle now crossing)
    Way way;
};

// What each reward scene does, as the configuration Parts describe it.
struct SceneFeatures {
    int puzzle;
    bool drive;                      // the upper-right slot drives
    std::vector<Mover> movers;       // while driving, or simply running
    std::vector<std::string> stand;  // shown and never moving
    const char* horn;                // the upper-left slot's sound, or nullptr when hidden
    int sirenChannel;                // the upper-right siren's channel, 0 when it has none
    bool snow;
};

const std::vector<std::string> kFromLeft = {"police", "redvw", "tealcar"};
const std::vector<std::string> kFromRight = {"firetruck", "yellowvw", "purplecar"};

const std::vector<SceneFeatures>& scenes() {
    static const std::vector<SceneFeatures> table = {
        {1, false, {{{"firetruck"}, left}}, {}, "doublehorn.wav", 20, false},
        {2,
         true,
         {{{"scenery1"}, left},
          {{"scenery2"}, left},
          {{"scenery3"}, left},
          {{"scenery4"}, left},
          {{"redplane"}, left}},
         {"redvw"},
         "vwhorn.wav",
         0,
         false},
        {3,
         true,
         {{{"tractor"}, right}, {{"smoke1"}, right}, {{"scenery6"}, turns}, {{"redplane"}, left}},
         {"scenery5"},
         nullptr,
         0,
         false},
        {4,
         true,
         {{{"scenery3"}, right},
          {{"scenery7"}, right},
          {{"scenery8"}, right},
          {kFromLeft, right},
          {{"penguin"}, right}},
         {"yellowvw"},
         "vwhorn.wav",
         0,
         true},
        {5, false, {{{"yellowplane"}, right}, {{"redplane"}, left}}, {}, nullptr, 0, false},
        {6,
         true,
         {{{"scenery3"}, right}, {{"scenery7"}, right}, {{"scenery11"}, right}, {kFromLeft, right}},
         {"purplecar"},
         "vwhorn.wav",
         0,
         false},
        {7, false, {{{"police"}, right}, {kFromRight, left}}, {}, "vwhorn.wav", 14, false},
        {8,
         false,
         {{{"redvw"}, right}, {{"tealcar"}, left}},
         {"police", "firetruck"},
         "vwhorn.wav",
         0,
         false},
        {9,
         true,
         {{{"tractor"}, right}, {{"smoke1"}, right}, {{"yellowplane"}, right}},
         {"scenery3", "scenery4", "yellowvw"},
         nullptr,
         0,
         false},
        {10,
         true,
         {{{"scenery3"}, left}, {{"scenery7"}, left}, {{"scenery11"}, left}, {{"tealcar"}, left}},
         {"police", "firetruck", "yellowvw"},
         "siren.wav",
         0,
         false},
        {11,
         true,
         {{{"scenery7"}, right}, {{"redvw"}, right}, {{"penguin"}, right}, {{"redplane"}, left}},
         {"firetruck", "police", "tealcar"},
         "siren.wav",
         0,
         true},
        {12, false, {{{"yellowplane"}, right}, {{"penguin"}, right}}, {}, nullptr, 0, true},
    };
    return table;
}

// The display names a reveal entry shows, in the order it raises them.
std::vector<std::string> shownBy(pellimore::Reveal entry) {
    if (entry == pellimore::Reveal::cover) return {"cover"};
    if (entry == pellimore::Reveal::snow) return {};
    if (pellimore::isVehicle(entry)) {
        const auto v = pellimore::revealedVehicle(entry);
        std::vector<std::string> names = {std::string(pellimore::vehicleName(v))};
        if (v == pellimore::Vehicle::tractor) names = {"tractor"};
        return names;
    }
    std::vector<std::string> names;
    for (int slot : pellimore::revealSlots(entry))
        names.push_back("scenery" + std::to_string(slot));
    return names;
}

struct Look {
    float x, rotation;
    bool visible;
};

Look lookOf(harness::BootedApp& a, const std::string& name) {
    auto o = a.find(name);
    if (!o) return {0, 0, false};
    return {o->x, o->rotation, o->isVisible};
}

int playsOn(const std::vector<AudioEvent>& log, const std::string& file, int channel) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Play && e.file == file &&
               (channel < 0 || e.channel == channel);
    }));
}

TEST(EveryScene, TwelvePuzzlesPlayedThroughInOneRunShowTheirFeatures) {
    auto a = harness::bootApp();
    a->toTitle();
    for (const SceneFeatures& s : scenes()) {
        SCOPED_TRACE(testing::Message() << "puzzle " << s.puzzle);
        const std::string name = "puzzle" + std::to_string(s.puzzle);
        a->enter(name);
        ASSERT_TRUE(a->app().scenes().isLoaded(name));
        a->app().audio().clearLog();
        harness::solveOnScreen(*a, 9);
        a->frames(20);  // the reward buttons have faded in
        EXPECT_EQ(playsOn(a->audioLog(), "applause.wav", -1), 1);

        // Layers: the reveal list from bottom to top, then the board frame and
        // the back button (and with snow the two reward slots) above everything.
        auto group = std::dynamic_pointer_cast<engine::Group>(a->find(name));
        ASSERT_TRUE(group);
        std::vector<std::string> layers;
        for (pellimore::Reveal entry : pellimore::sceneconfig(s.puzzle)->revealorder)
            for (const std::string& n : shownBy(entry)) layers.push_back(n);
        layers.push_back("boardframe");
        layers.push_back("backbutton");
        if (s.snow) {
            layers.push_back("sirenbutton");
            layers.push_back("hornbutton");
        }
        int below = -1;
        for (const std::string& n : layers) {
            auto o = a->find(n);
            ASSERT_TRUE(o) << n;
            EXPECT_TRUE(o->isVisible || n == "sirenbutton" || n == "hornbutton") << n;
            const int at = static_cast<int>(group->indexOf(*o));
            EXPECT_GT(at, below) << n << " lies below what the reveal put under it";
            below = at;
        }

        // What moves: 150 frames, the drive held where there is one, watched
        // frame by frame (a wrap is a jump of more than 100 points and says
        // nothing of the way).
        std::map<std::string, Look> last;
        std::map<std::string, int> ahead, back, turned;
        auto watch = [&](const std::string& n) { last[n] = lookOf(*a, n); };
        for (const Mover& m : s.movers)
            for (const std::string& n : m.any) watch(n);
        for (const std::string& n : s.stand) watch(n);
        const std::map<std::string, Look> start = last;
        a->app().audio().clearLog();
        if (s.drive) a->touchDown(7, 443, 30);
        for (int frame = 0; frame < 150; ++frame) {
            a->frames(1);
            for (auto& [n, was] : last) {
                const Look now = lookOf(*a, n);
                const float d = now.x - was.x;
                if (d != 0 && std::abs(d) < 100) (d > 0 ? ahead : back)[n]++;
                if (now.rotation != was.rotation) turned[n]++;
                was = now;
            }
        }
        if (s.drive) {
            a->touchUp(7, 443, 30);
            a->frames(1);
            EXPECT_EQ(playsOn(a->audioLog(), "bulldozer.wav", -1), 1);
        }
        for (const Mover& m : s.movers) {
            int moving = 0;
            for (const std::string& n : m.any) {
                EXPECT_TRUE(last[n].visible) << n;
                if (m.way == turns) {
                    moving += turned[n] > 0;
                    continue;
                }
                const int with = m.way == right ? ahead[n] : back[n];
                const int against = m.way == right ? back[n] : ahead[n];
                EXPECT_EQ(against, 0) << n << " moved the wrong way";
                moving += with > 0;
            }
            EXPECT_EQ(moving, 1) << m.any.front() << (m.any.size() > 1 ? " (one of a lane)" : "");
        }
        for (const std::string& n : s.stand) {
            EXPECT_TRUE(last[n].visible) << n;
            EXPECT_EQ(last[n].x, start.at(n).x) << n;
        }

        // What sounds on the buttons that show.
        a->app().audio().clearLog();
        a->tap(133, 30);
        a->tap(443, 30);
        a->frames(2);
        const auto& log = a->audioLog();
        const std::string hornsound(pellimore::sceneconfig(s.puzzle)->hornsound);
        EXPECT_EQ(playsOn(log, s.horn ? s.horn : hornsound, s.horn ? 19 : -1), s.horn ? 1 : 0);
        if (s.sirenChannel) {
            EXPECT_EQ(playsOn(log, "siren.wav", s.sirenChannel), 1);
        }

        a->back();
        a->frames(5);
        a->settle();
        ASSERT_TRUE(a->app().scenes().isLoaded("title"));
    }
}

}  // namespace
