// Display list order, transforms, letterbox mapping and variant choice.
#include "engine/display/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "support/harness.h"

namespace {

// Joins the children's names in list order, so with one-letter names the result reads from bottom
// to top: "bca" means a is drawn last, over the others.
std::string order(const engine::Group& g) {
    std::string s;
    for (const auto& c : g.children()) s += c->name;
    return s;
}

// One change to a group that already holds a, b and c. `act` gets the group and the three rects,
// r[0] being a, r[1] b and r[2] c.
struct InsertCase {
    const char* what;
    std::function<void(engine::Group&, std::vector<engine::RectPtr>&)> act;
    const char* expected;  // bottom to top
};

TEST(GroupOrder, InsertMovesToTopAndInsertAtIndex) {
    // An index counts in the list without the moved child: inserting a at 1 first leaves "bc",
    // then gives "bac". Counted with a still in its old place, the order would stay "abc".
    const InsertCase cases[] = {
        {"insert order is drawing order", [](auto&, auto&) {}, "abc"},
        {"re-insert moves to the top", [](auto& g, auto& r) { g.insert(r[0]); }, "bca"},
        {"re-insert of the top keeps it", [](auto& g, auto& r) { g.insert(r[2]); }, "abc"},
        {"insert at 0 puts it at the bottom", [](auto& g, auto& r) { g.insert(0, r[2]); }, "cab"},
        {"insert at 1 of a present child", [](auto& g, auto& r) { g.insert(1, r[0]); }, "bac"},
        {"index past the end is the top", [](auto& g, auto& r) { g.insert(99, r[0]); }, "bca"},
        {"remove", [](auto& g, auto& r) { g.remove(*r[1]); }, "ac"},
        {"removeSelf", [](auto&, auto& r) { r[0]->removeSelf(); }, "bc"},
        {"insert from another group moves it",
         [](auto& g, auto& r) {
             // The detour takes b out of g, leaving "ac", so its return lands on top as "acb".
             // `other` lives only in this lambda, so its emptiness has to be checked here.
             auto other = engine::Group::create();
             other->insert(r[1]);
             g.insert(r[1]);
             EXPECT_EQ(other->numChildren(), 0u);
         },
         "acb"},
    };
    for (const auto& c : cases) {
        auto g = engine::Group::create();
        std::vector<engine::RectPtr> r;
        for (const char* n : {"a", "b", "c"}) {
            r.push_back(engine::Rect::create(1, 1));
            r.back()->name = n;
            g->insert(r.back());
        }
        c.act(*g, r);
        EXPECT_EQ(order(*g), c.expected) << c.what;
        // The order alone would not show a child whose parent link had gone out of step with the
        // list.
        for (const auto& child : g->children()) EXPECT_EQ(child->parent(), g.get()) << c.what;
    }
}

TEST(GroupOrder, GroupCannotHoldItsAncestor) {
    auto outer = engine::Group::create();
    auto inner = engine::Group::create();
    outer->insert(inner);
    // Either insert would close a loop in the tree: here through a descendant, below through the
    // group itself.
    EXPECT_THROW(inner->insert(outer), std::invalid_argument);
    EXPECT_THROW(outer->insert(outer), std::invalid_argument);
}

TEST(GroupOrder, TopmostDrawsOverTheOthers) {
    harness::Harness h;
    auto red = engine::Rect::create(240, 160, 100, 100);
    red->fill = {1, 0, 0, 1};
    auto blue = engine::Rect::create(240, 160, 100, 100);
    blue->fill = {0, 0, 1, 1};
    h.stage().insert(red);
    h.stage().insert(blue);
    h.frames(1);
    EXPECT_TRUE(harness::near(h.pixel(240, 160), {0, 0, 1, 1}));
    // Red is still in the stage, so this only changes its place in the list; the next frame has to
    // be drawn before the pixel shows it.
    h.stage().insert(red);  // raise
    h.frames(1);
    EXPECT_TRUE(harness::near(h.pixel(240, 160), {1, 0, 0, 1}));
}

TEST(Headless, SameSceneSameFrameBytes) {
    // Each call builds its own harness and scene, so nothing is carried from one run to the other.
    // Rotated, stroked and half-clear rects that overlap (40 wide, 30 apart) bring blending and
    // edge pixels into the hash.
    auto render = [] {
        harness::Harness h(harness::headlessOptions(960, 640));
        auto g = engine::Group::create();
        g->x = 200;
        g->y = 120;
        g->rotation = 33;
        h.stage().insert(g);
        for (int i = 0; i < 5; ++i) {
            auto r = engine::Rect::create(i * 30.0f, 0, 40, 20);
            r->fill = {0.2f * i, 0.5f, 1, 0.7f};
            r->rotation = 17.0f * i;
            r->strokeWidth = 2;
            g->insert(r);
        }
        h.frames(3);
        return h.frameHash();
    };
    EXPECT_EQ(render(), render());
}

TEST(Transforms, NestedRotationScaleFlipAndAnchor) {
    auto outer = engine::Group::create();
    outer->x = 100;
    outer->y = 50;
    outer->rotation = 90;  // clockwise: local +x points down the screen
    auto r = engine::Rect::create(20, 10);
    r->x = 10;
    r->xScale = -2;  // flipped and doubled
    // With both anchors at 0 the box runs from the local origin, 0..20 by 0..10, which the numbers
    // below rely on.
    r->anchorX = 0;
    r->anchorY = 0;
    outer->insert(r);
    // Local (5, 0) of r: flipped to (-10, 0), moved to (0, 0) in outer, at the outer origin.
    const engine::Point p = r->localToContent(5, 0);
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 50, 1e-4);
    const engine::Point back = r->contentToLocal(p.x, p.y);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // The 20x10 box spans x -30..10 (flipped, doubled), y 0..10 in outer, then turns 90 degrees.
    const engine::Bounds b = r->contentBounds();
    // The quarter turn sends outer (x, y) to content (100 - y, 50 + x): y 0..10 becomes x 90..100,
    // and x -30..10 becomes y 20..60.
    EXPECT_NEAR(b.xMin, 90, 1e-3);
    EXPECT_NEAR(b.xMax, 100, 1e-3);
    EXPECT_NEAR(b.yMin, 20, 1e-3);
    EXPECT_NEAR(b.yMax, 60, 1e-3);
}

// Window size and offsets are in window pixels, `scale` is window pixels per content unit, and the
// origin is in content units: minus the offset divided by the scale.
struct LetterboxCase {
    int w, h;
    float scale, offsetX, offsetY;
    float originX, originY;
};

TEST(Letterbox, WindowSizesMapOntoContent) {
    // The smaller of the two ratios is the scale. For 2340 x 1080 these are 4.875 and 3.375, so
    // the content is 1620 wide and the 720 left over make two margins of 360.
    const LetterboxCase cases[] = {
        {480, 320, 1.0f, 0, 0, 0, 0},
        {1024, 768, 1024 / 480.0f, 0, (768 - 320 * 1024 / 480.0f) / 2, 0, -20.0f},
        {2340, 1080, 3.375f, 360, 0, -360 / 3.375f, 0},
    };
    for (const auto& c : cases) {
        engine::Display d(480, 320, c.w, c.h);
        EXPECT_FLOAT_EQ(d.letterbox().scale, c.scale) << c.w;
        EXPECT_FLOAT_EQ(d.letterbox().offsetX, c.offsetX) << c.w;
        EXPECT_FLOAT_EQ(d.letterbox().offsetY, c.offsetY) << c.w;
        EXPECT_NEAR(d.screenOriginX(), c.originX, 1e-3) << c.w;
        EXPECT_NEAR(d.screenOriginY(), c.originY, 1e-3) << c.w;
        // The content's corners land on the letterbox and come back.
        const engine::Point tl = d.contentToWindow(0, 0), br = d.contentToWindow(480, 320);
        EXPECT_NEAR(tl.x, c.offsetX, 1e-3);
        EXPECT_NEAR(br.x, c.w - c.offsetX, 1e-2);
        EXPECT_NEAR(br.y, c.h - c.offsetY, 1e-2);
        // Margins are equal on opposite sides, so the window's centre is the content's centre
        // whatever the scale.
        const engine::Point mid = d.windowToContent(c.w / 2.0f, c.h / 2.0f);
        EXPECT_NEAR(mid.x, 240, 1e-3);
        EXPECT_NEAR(mid.y, 160, 1e-3);
    }
}

TEST(Letterbox, WindowTouchesLandOnContent) {
    harness::Harness h(harness::headlessOptions(2340, 1080));
    auto r = engine::Rect::create(10, 10, 20, 20);
    h.stage().insert(r);
    // Starting outside the content makes a touch that never arrives fail the checks below.
    float gotX = -1, gotY = -1;
    auto c = r->addTouchListener([&](const engine::TouchEvent& e) {
        gotX = e.x;
        gotY = e.y;
        return true;
    });
    // Content (10, 10) is at window (360 + 33.75, 33.75).
    h.rt().input().queueWindowTouch(engine::TouchPhase::Began, 0, 393.75f, 33.75f);
    h.frames(1);
    EXPECT_NEAR(gotX, 10, 1e-3);
    EXPECT_NEAR(gotY, 10, 1e-3);
    // Drawn into the letterbox, black margins beside it.
    EXPECT_TRUE(harness::near(h.windowPixel(393, 33), {1, 1, 1, 1}));
    // The left margin is 360 pixels wide, so x = 100 lies well inside it.
    EXPECT_TRUE(harness::near(h.windowPixel(100, 540), {0, 0, 0, 1}));
}

TEST(ImageSuffix, ChosenByContentScale) {
    // Pairs on both sides of 1.5 and 3 pin the thresholds, each of which belongs to the larger
    // variant.
    const std::pair<double, const char*> cases[] = {
        {1, ""}, {1.49, ""}, {1.5, "@2x"}, {2.99, "@2x"}, {3, "@4x"}, {4, "@4x"},
    };
    for (auto [scale, suffix] : cases) {
        EXPECT_STREQ(engine::imageSuffixFor(scale), suffix) << scale;
        // The window stays at content size, so the suffix and content scale can only come from the
        // last argument; a scale of 4 gives 0.25.
        engine::Display d(480, 320, 480, 320, scale);
        EXPECT_EQ(d.imageSuffix(), suffix) << scale;
        EXPECT_DOUBLE_EQ(d.contentScaleX(), 1 / scale);
    }
    EXPECT_EQ(engine::withSuffix("carsprites/fire.png", "@2x"), "carsprites/fire@2x.png");
    // A dot in a folder name starts no extension, so the suffix goes at the end and not after "a".
    EXPECT_EQ(engine::withSuffix("a.b/c", "@4x"), "a.b/c@4x");
}

}  // namespace
