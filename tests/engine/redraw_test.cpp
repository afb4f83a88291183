// Frames are drawn only when something visible changed: each visible property
// changed alone brings one draw, a still scene draws nothing, and the pixels
// of a skipped frame are those a full redraw would give. Also the renderer's
// shortcuts (opaque copies, what an opaque picture hides) keep the pixels.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_sheet.h"
#include "engine/display/mask.h"
#include "engine/display/rect.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/particles/emitter_view.h"
#include "engine/particles/particle_engine.h"
#include "game/effects/particletime.h"
#include "support/harness.h"

namespace {

const engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

struct Scene {
    harness::TempDir dir;
    std::unique_ptr<harness::Harness> h;
    engine::GroupPtr group;
    engine::RectPtr rect, hidden;
    engine::ImagePtr image;
    engine::SpritePtr sprite;
    std::shared_ptr<engine::Text> text;

    Scene() {
        harness::writeSolidPng(dir / "green.png", 40, 40, kGreen);
        harness::writePng(dir / "sheet.png", 32, 16,
                          [](int x, int) { return x < 16 ? kRed : kBlue; });
        harness::writeSolidPng(dir / "mask.png", 20, 20, {1, 1, 1, 1});
        auto o = harness::headlessOptions(480, 320, 1);
        o.assetPaths = {dir.path(), PELLIMORE_ASSETS_DIR};  // the snow's particle picture
        o.readAssetEnv = false;
        h = std::make_unique<harness::Harness>(o);
        engine::Runtime& rt = h->rt();
        group = engine::Group::create();
        h->stage().insert(group);
        rect = engine::Rect::create(100, 100, 60, 40);
        rect->fill = {1, 1, 0, 1};
        group->insert(rect);
        hidden = engine::Rect::create(300, 100, 60, 40);
        hidden->isVisible = false;
        group->insert(hidden);
        image = engine::Image::load(rt, "green.png", 40, 40);
        image->x = 200;
        image->y = 200;
        group->insert(image);
        engine::SheetLayout l;
        l.frames = {{0, 0, 16, 16}, {16, 0, 16, 16}};
        l.sheetContentWidth = 32;
        l.sheetContentHeight = 16;
        sprite = engine::Sprite::create(engine::ImageSheet::create(rt, "sheet.png", l),
                                        {{"all", {1, 2}, 0, 0}});
        sprite->x = 300;
        sprite->y = 250;
        group->insert(sprite);
        text = engine::Text::create(rt, "Hello", "Print", 20);
        text->x = 240;
        text->y = 40;
        group->insert(text);
    }
    engine::Runtime& rt() { return h->rt(); }
    std::uint64_t draws() { return h->rt().drawnFrames(); }
};

TEST(Redraw, AStillSceneDrawsNothingAfterItsFirstFrame) {
    Scene s;
    s.h->frames(1);
    EXPECT_EQ(s.draws(), 1u);
    s.h->frames(30);
    EXPECT_EQ(s.draws(), 1u);
}

TEST(Redraw, EachVisibleChangeAloneBringsOneDrawWithFreshPixels) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool visible;  // whether the change shows
    };
    const Case cases[] = {
        {"x", [](Scene& s) { s.rect->x += 3; }, true},
        {"y", [](Scene& s) { s.rect->y += 3; }, true},
        {"rotation", [](Scene& s) { s.image->rotation = 20; }, true},
        {"xScale", [](Scene& s) { s.image->xScale = 1.5f; }, true},
        {"yScale", [](Scene& s) { s.image->yScale = -1; }, true},
        {"alpha", [](Scene& s) { s.image->alpha = 0.5f; }, true},
        {"isVisible", [](Scene& s) { s.rect->isVisible = false; }, true},
        {"anchorX", [](Scene& s) { s.image->anchorX = 0; }, true},
        {"anchorY", [](Scene& s) { s.image->anchorY = 1; }, true},
        {"a group's x", [](Scene& s) { s.group->x = 5; }, true},
        {"a group's alpha", [](Scene& s) { s.group->alpha = 0.7f; }, true},
        {"fill colour",
         [](Scene& s) {
             s.rect->fill = {0, 1, 1, 1};
         },
         true},
        {"stroke", [](Scene& s) { s.rect->strokeWidth = 2; }, true},
        {"image size", [](Scene& s) { s.image->setSize(30, 50); }, true},
        {"mask", [](Scene& s) { s.image->setMask(engine::Mask::load(s.rt(), "mask.png")); }, true},
        {"sprite frame", [](Scene& s) { s.sprite->setFrame(2); }, true},
        {"text", [](Scene& s) { s.text->setText("World"); }, true},
        {"text colour",
         [](Scene& s) {
             s.text->setColor({1, 0, 0, 1});
         },
         true},
        {"drawing order", [](Scene& s) { s.group->insert(0, s.image); }, true},
        {"removed", [](Scene& s) { s.sprite->removeSelf(); }, true},
        {"inserted", [](Scene& s) { s.group->insert(engine::Rect::create(10, 10, 5, 5)); }, true},
        {"a hidden object moves", [](Scene& s) { s.hidden->x += 40; }, false},
        {"a debug name", [](Scene& s) { s.rect->name = "renamed"; }, false},
        {"a value set to what it was", [](Scene& s) { s.rect->x = s.rect->x; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.h->frames(3);
        const auto before = s.draws();
        c.change(s);
        s.h->frames(1);
        EXPECT_EQ(s.draws(), before + (c.visible ? 1 : 0));
        // What is on screen now is what a full redraw shows.
        const auto shown = s.h->frameHash();
        s.rt().requestRedraw();
        s.h->frames(1);
        EXPECT_EQ(s.h->frameHash(), shown);
        // And it stands still again (a picture left faded may be drawn once
        // more from its faded copy).
        s.h->frames(5);
        const auto settled = s.draws();
        s.h->frames(5);
        EXPECT_EQ(s.draws(), settled);
    }
}

TEST(Redraw, ARedrawRequestDrawsOnceEvenWhenNothingChanged) {
    Scene s;
    s.h->frames(3);
    const auto before = s.draws();
    s.rt().requestRedraw();  // what the window does on expose, resize and restore
    s.h->frames(3);
    EXPECT_EQ(s.draws(), before + 1);
}

TEST(Redraw, PlayingSpritesAndLiveParticlesDrawEveryFrame) {
    Scene s;
    s.sprite->play();
    s.h->frames(3);
    auto before = s.draws();
    s.h->frames(4);
    EXPECT_EQ(s.draws(), before + 4) << "a sprite playing one frame a frame";
    s.sprite->pause();

    auto& pe = engine::particles::particles(s.rt());
    engine::Connection updater =
        s.rt().frameListeners().add([&pe](const engine::FrameEvent&) { pe.update(); });
    pellimore::particletime::makesnow(s.rt(), "E5", false);
    s.group->insert(pe.view("E5"));
    s.h->frames(3);
    before = s.draws();
    s.h->frames(3);
    EXPECT_EQ(s.draws(), before) << "an idle emitter shows nothing";
    pe.start("E5");
    s.h->frames(40);
    before = s.draws();
    s.h->frames(5);
    EXPECT_EQ(s.draws(), before + 5) << "falling snow";
}

TEST(Redraw, WhatAnOpaquePictureHidesLeavesThePixelsAsTheyWere) {
    // Window pixels: the backdrop fills 480 x 320 at one pixel a point.
    struct Case {
        const char* what;
        float coverAlpha;
        engine::Color centre;  // the pixel at the cover's centre
    };
    const Case cases[] = {
        {"opaque cover hides the red rectangle", 1, kGreen},
        {"a faded cover lets it show through", 0.5f, {0.5f, 0.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.group->removeAll();
        auto under = engine::Rect::create(200, 200, 20, 20);
        under->fill = kRed;
        s.group->insert(under);
        auto cover = engine::Image::load(s.rt(), "green.png", 40, 40);
        cover->x = 200;
        cover->y = 200;
        cover->alpha = c.coverAlpha;
        s.group->insert(cover);
        s.h->frames(1);
        const engine::Color p = s.h->pixel(200, 200);
        EXPECT_NEAR(p.r, c.centre.r, 0.02f);
        EXPECT_NEAR(p.g, c.centre.g, 0.02f);
        EXPECT_NEAR(p.b, c.centre.b, 0.02f);
        // Beside the cover the black of the window shows.
        EXPECT_NEAR(s.h->pixel(100, 100).g, 0, 0.02f);
    }
}

TEST(Redraw, WhatLiesWhollyUnderAnOpaquePictureOrOffTheWindowIsNotDrawn) {
    struct Case {
        const char* what;
        engine::Bounds under;  // x, y, width, height of a rectangle below the cover
        bool drawn;
    };
    // The cover: 40 x 40 at (200, 200), so x and y 180 to 220.
    const Case cases[] = {
        {"wholly under", {190, 190, 20, 20}, false},
        {"one point out", {179, 190, 20, 20}, true},
        {"off the window", {-100, 100, 50, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.group->removeAll();
        auto under =
            engine::Rect::create(c.under.xMin + c.under.xMax / 2, c.under.yMin + c.under.yMax / 2,
                                 c.under.xMax, c.under.yMax);
        s.group->insert(under);
        auto cover = engine::Image::load(s.rt(), "green.png", 40, 40);
        cover->x = 200;
        cover->y = 200;
        s.group->insert(cover);
        s.h->frames(1);
        EXPECT_EQ(s.rt().recordedCommands(), 2u);
        EXPECT_EQ(s.rt().drawnCommands(), c.drawn ? 2u : 1u);
    }
    // A cover reaching past the window's edge hides what reaches past it too.
    Scene s;
    s.group->removeAll();
    s.group->insert(engine::Rect::create(485, 160, 40, 20));  // x 465 to 505
    auto cover = engine::Image::load(s.rt(), "green.png", 40, 40);
    cover->x = 475;  // x 455 to 495
    cover->y = 160;
    s.group->insert(cover);
    s.h->frames(1);
    EXPECT_EQ(s.rt().drawnCommands(), 1u);
}

}  // namespace
