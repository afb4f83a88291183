// Images, sheets (trimming, variants, frames past the edge), masks, sprites,
// the image cache and asset errors. Fixtures are PNGs written at run time.
#include "engine/display/image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/errors.h"
#include "engine/display/group.h"
#include "engine/display/image_cache.h"
#include "engine/display/image_header.h"
#include "engine/display/image_sheet.h"
#include "engine/display/mask.h"
#include "engine/display/prepare.h"
#include "engine/display/rect.h"
#include "engine/display/soft_blit.h"
#include "engine/display/sprite.h"
#include "engine/platform/backend.h"
#include "support/harness.h"

namespace {

const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

// A fixture folder and a harness that loads from it.
struct Fixture {
    harness::TempDir dir;
    std::unique_ptr<harness::Harness> h;
    explicit Fixture(int w = 480, int hgt = 320, double scale = 0) {
        // Sheet 64x32: frame rectangle (0, 0, 16, 8) red, the rest blue.
        harness::writePng(dir / "sheet.png", 64, 32,
                          [](int x, int y) { return x < 16 && y < 8 ? kRed : kBlue; });
        // Its "@2x" variant holds the same layout at twice the size, in green.
        harness::writePng(dir / "sheet@2x.png", 128, 64,
                          [](int x, int y) { return x < 32 && y < 16 ? kGreen : kBlue; });
        harness::writeSolidPng(dir / "green.png", 40, 40, kGreen);
        auto o = harness::headlessOptions(w, hgt, scale);
        o.assetPaths = {dir.path()};
        o.readAssetEnv = false;
        h = std::make_unique<harness::Harness>(o);
    }
    engine::Runtime& rt() { return h->rt(); }
};

engine::SheetLayout trimmedLayout() {
    engine::SheetLayout l;
    // The red 16x8 rectangle was cut at (20, 10) out of a 40x20 canvas.
    l.frames.push_back({0, 0, 16, 8, true, 20, 10, 40, 20});
    // A plain frame reaching 8 units past the right edge.
    l.frames.push_back({56, 0, 16, 8});
    l.sheetContentWidth = 64;
    l.sheetContentHeight = 32;
    return l;
}

TEST(Sheet, TrimmedFrameDrawnAtItsUntrimmedAnchor) {
    struct Case {
        int windowW, windowH;
        engine::Color colour;  // 1x file red, "@2x" file green
    };
    for (const Case& c : {Case{480, 320, kRed}, Case{960, 640, kGreen}}) {
        Fixture f(c.windowW, c.windowH);
        auto sheet = engine::ImageSheet::create(f.rt(), "sheet.png", trimmedLayout());
        auto img = engine::Image::fromSheet(sheet, 1);
        EXPECT_EQ(img->width(), 40);  // the canvas size
        EXPECT_EQ(img->height(), 20);
        img->x = 240;
        img->y = 160;
        f.h->stage().insert(img);
        f.h->frames(1);
        // Canvas centre at (240, 160): canvas spans 220..260 x 150..170; the
        // pixels sit at (20, 10) inside it, i.e. 240..256 x 160..168.
        EXPECT_TRUE(harness::near(f.h->pixel(241, 161), c.colour)) << c.windowW;
        EXPECT_TRUE(harness::near(f.h->pixel(255, 167), c.colour)) << c.windowW;
        EXPECT_TRUE(harness::near(f.h->pixel(239, 161), kBlack)) << c.windowW;
        EXPECT_TRUE(harness::near(f.h->pixel(257, 161), kBlack)) << c.windowW;
        EXPECT_TRUE(harness::near(f.h->pixel(241, 159), kBlack)) << c.windowW;
        EXPECT_TRUE(harness::near(f.h->pixel(241, 169), kBlack)) << c.windowW;
    }
}

TEST(Sheet, FramePastTheImageEdgeShowsEmptyThere) {
    Fixture f;
    auto sheet = engine::ImageSheet::create(f.rt(), "sheet.png", trimmedLayout());
    auto img = engine::Image::fromSheet(sheet, 2);
    img->x = 240;
    img->y = 160;  // spans 232..248; the image ends at 240
    f.h->stage().insert(img);
    f.h->frames(1);
    EXPECT_TRUE(harness::near(f.h->pixel(234, 160), kBlue));
    EXPECT_TRUE(harness::near(f.h->pixel(239, 160), kBlue));
    EXPECT_TRUE(harness::near(f.h->pixel(242, 160), kBlack));
}

TEST(Assets, ErrorsNameTheFile) {
    struct Case {
        const char* what;
        std::function<void(engine::Runtime&)> load;
        const char* file;
        bool sheetError;
    };
    const Case cases[] = {
        {"missing image", [](auto& rt) { (void)engine::Image::load(rt, "nope.png", 10, 10); },
         "nope.png", false},
        {"image that is no picture",
         [](auto& rt) { (void)engine::Image::load(rt, "notapicture.png", 10, 10); },
         "notapicture.png", false},
        {"missing image named in full",
         [](auto& rt) { (void)engine::Image::load(rt, "dir/x@2x.png"); }, "dir/x@2x.png", false},
        {"missing mask", [](auto& rt) { (void)engine::Mask::load(rt, "12p7@4x.png"); },
         "12p7@4x.png", false},
        {"missing sheet",
         [](auto& rt) { (void)engine::ImageSheet::create(rt, "gone.png", trimmedLayout()); },
         "gone.png", false},
        {"frame starting outside the image",
         [](auto& rt) {
             auto l = trimmedLayout();
             l.frames.push_back({64, 0, 8, 8});
             (void)engine::ImageSheet::create(rt, "sheet.png", l);
         },
         "sheet.png", true},
        {"frame with a negative corner",
         [](auto& rt) {
             auto l = trimmedLayout();
             l.frames.push_back({-1, 0, 8, 8});
             (void)engine::ImageSheet::create(rt, "sheet.png", l);
         },
         "sheet.png", true},
        {"frame without size",
         [](auto& rt) {
             auto l = trimmedLayout();
             l.frames.push_back({0, 0, 0, 8});
             (void)engine::ImageSheet::create(rt, "sheet.png", l);
         },
         "sheet.png", true},
    };
    Fixture f;
    std::ofstream(f.dir / "notapicture.png") << "not a picture";
    for (const auto& c : cases) {
        try {
            c.load(f.rt());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), c.file) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_EQ(dynamic_cast<const engine::SheetError*>(&e) != nullptr, c.sheetError)
                << c.what;
        }
    }
}

TEST(Assets, VariantChosenByContentScaleAndDrawnAtLogicalSize) {
    struct Case {
        double scale;
        const char* variant;
    };
    for (const Case& c : {Case{1, ""}, Case{1.5, "@2x"}, Case{3, "@2x"}}) {  // no "@4x" file: "@2x"
        Fixture f(480, 320, c.scale);
        auto img = engine::Image::load(f.rt(), "sheet.png", 64, 32);
        EXPECT_EQ(img->width(), 64);
        EXPECT_EQ(img->height(), 32);
        EXPECT_EQ(f.rt().images().load("sheet.png", true)->variant(), c.variant) << c.scale;
    }
}

TEST(Assets, OneDecodePerFileDroppedWithItsLastUser) {
    Fixture f;
    auto& cache = f.rt().images();
    auto a = engine::Image::load(f.rt(), "green.png", 40, 40);
    auto b = engine::Image::load(f.rt(), "green.png", 20, 20);
    auto sheet = engine::ImageSheet::create(f.rt(), "green.png", {{{0, 0, 40, 40}}, 0, 0});
    EXPECT_EQ(cache.liveCount(), 1u);
    EXPECT_EQ(cache.decodeCount(), 0u) << "nothing drawn yet";
    auto frame = engine::Image::fromSheet(sheet, 1, 10, 10);
    for (auto* img : {a.get(), b.get(), frame.get()}) f.h->stage().insert(img->shared_from_this());
    f.h->frames(2);
    EXPECT_EQ(cache.decodeCount(), 1u);
    for (auto* img : {a.get(), b.get()}) img->removeSelf();
    a.reset();
    b.reset();
    sheet.reset();
    EXPECT_EQ(cache.liveCount(), 1u);  // the sheet frame still uses it
    frame->removeSelf();
    frame.reset();
    EXPECT_EQ(cache.liveCount(), 0u);
    auto again = engine::Image::load(f.rt(), "green.png", 40, 40);
    f.h->stage().insert(again);
    f.h->frames(1);
    EXPECT_EQ(cache.decodeCount(), 2u);
}

// An image made but not shown (at alpha 0, or hidden) holds no pixels; shown, it draws what it
// would have drawn had it been decoded at once, from one decode.
TEST(Assets, ImageNotShownHoldsNoPixelsAndDrawsTheSameOnceShown) {
    struct Case {
        const char* what;
        void (*hide)(engine::Image&);
        void (*show)(engine::Image&);
    };
    const Case cases[] = {
        {"alpha 0", [](engine::Image& i) { i.alpha = 0; }, [](engine::Image& i) { i.alpha = 1; }},
        {"hidden", [](engine::Image& i) { i.isVisible = false; },
         [](engine::Image& i) { i.isVisible = true; }},
    };
    auto place = [](engine::Image& img) {
        img.x = 100;
        img.y = 80;
        img.setSize(30, 20);  // drawn scaled, from a sheet's frame too
    };
    Fixture shownAtOnce;
    auto reference = engine::Image::load(shownAtOnce.rt(), "sheet.png");
    place(*reference);
    shownAtOnce.h->stage().insert(reference);
    shownAtOnce.h->frames(1);
    const auto expected = shownAtOnce.h->frameHash();
    for (const Case& c : cases) {
        Fixture f;
        auto img = engine::Image::load(f.rt(), "sheet.png");
        EXPECT_EQ(img->width(), 64) << c.what << ": sized from the file before any decode";
        EXPECT_EQ(img->height(), 32) << c.what;
        place(*img);
        c.hide(*img);
        f.h->stage().insert(img);
        f.h->frames(3);
        EXPECT_FALSE(img->data()->holdsPixels()) << c.what;
        EXPECT_FALSE(img->data()->hasTexture()) << c.what;
        EXPECT_EQ(f.rt().images().decodeCount(), 0u) << c.what;
        c.show(*img);
        f.h->frames(1);
        EXPECT_EQ(f.h->frameHash(), expected) << c.what;
        EXPECT_TRUE(harness::near(f.h->pixel(88, 72), kRed)) << c.what;
        EXPECT_EQ(f.rt().images().decodeCount(), 1u) << c.what;
    }
}

// Images queued ahead are decoded in the time frames leave: a frame that draws lends what is
// left of the idle budget since its start (none once it is spent), a frame that draws nothing
// at least one slice. The first in the queue goes first, a drawn or dropped image is passed
// over, and the first draw of one decoded ahead decodes nothing.
TEST(Assets, DecodedAheadInTheTimeFramesLeave) {
    Fixture f;
    harness::writeSolidPng(f.dir / "blue.png", 20, 20, kBlue);
    harness::writeSolidPng(f.dir / "red.png", 20, 20, kRed);
    auto scene = engine::Group::create();
    auto green = engine::Image::load(f.rt(), "green.png");
    auto blue = engine::Image::load(f.rt(), "blue.png");
    auto dropped = engine::Image::load(f.rt(), "red.png");
    for (auto& img : {green, blue, dropped}) {
        img->x = img->y = 100;
        img->isVisible = false;
        scene->insert(img);
    }
    auto shown = engine::Image::load(f.rt(), "sheet.png", 64, 32);  // drawn from the start
    shown->x = shown->y = 200;
    scene->insert(shown);
    f.h->stage().insert(scene);
    f.h->frames(1);
    engine::decodeAhead(f.rt(), *scene);
    auto& cache = f.rt().images();
    EXPECT_EQ(cache.aheadCount(), 3u) << "the drawn one is not queued";
    dropped->removeSelf();
    dropped.reset();

    auto spin = engine::Rect::create(10, 10, 4, 4);  // moves every frame: every frame draws
    f.h->stage().insert(spin);
    bool slow = true;
    engine::Connection moving = f.rt().frameListeners().add([&](const engine::FrameEvent&) {
        spin->x += 1;
        if (slow)
            std::this_thread::sleep_for(engine::Runtime::kIdleBudget +
                                        std::chrono::milliseconds(2));
    });
    const std::size_t before = cache.decodeCount();
    f.h->frames(3);
    EXPECT_TRUE(green->data()->waitsForPixels()) << "a frame that drew past its budget";
    slow = false;
    cache.holdDecodeAhead(true);
    f.h->frames(2);
    EXPECT_EQ(cache.decodeCount(), before) << "held: the queue waits";
    EXPECT_TRUE(green->data()->waitsForPixels());
    cache.holdDecodeAhead(false);
    // Quick frames that draw: green goes first, its 40 rows in as many slices as the frames' time
    // left allows.
    for (int i = 0; i < 30 && green->data()->waitsForPixels() && blue->data()->waitsForPixels();
         ++i)
        f.h->frames(1);
    EXPECT_FALSE(green->data()->waitsForPixels()) << "the first in the queue first";
    EXPECT_GE(cache.decodeCount(), before + 1);
    EXPECT_TRUE(green->data()->hasTexture() && !green->data()->holdsPixels())
        << "decoded straight into its texture, with no copy beside it";
    moving.disconnect();
    spin->removeSelf();
    f.h->frames(1);  // draws the rectangle's removal
    // Frames that draw nothing, each sure of one slice: blue's 20 rows are two.
    f.h->frames(3);
    EXPECT_FALSE(blue->data()->waitsForPixels());
    EXPECT_EQ(cache.aheadCount(), 0u);
    EXPECT_EQ(cache.decodeCount(), before + 2) << "the dropped image was passed over";

    green->isVisible = true;
    f.h->frames(1);
    EXPECT_TRUE(harness::near(f.h->pixel(100, 100), kGreen));
    EXPECT_EQ(cache.decodeCount(), before + 2) << "its first draw decoded nothing";
    EXPECT_FALSE(green->data()->holdsPixels()) << "let go once its texture exists";
}

// Objects left out of the decoding ahead, an image or a whole group, wait for their first draw;
// the rest of the tree is queued as before.
TEST(Assets, LeftOutOfTheDecodingAheadUntilShown) {
    Fixture f;
    harness::writeSolidPng(f.dir / "blue.png", 20, 20, kBlue);
    harness::writeSolidPng(f.dir / "red.png", 20, 20, kRed);
    auto scene = engine::Group::create();
    auto inner = engine::Group::create();
    auto queued = engine::Image::load(f.rt(), "green.png");
    auto leftOut = engine::Image::load(f.rt(), "blue.png");
    auto inLeftGroup = engine::Image::load(f.rt(), "red.png");
    scene->insert(queued);
    scene->insert(leftOut);
    inner->insert(inLeftGroup);
    scene->insert(inner);
    for (auto* img : {queued.get(), leftOut.get(), inLeftGroup.get()}) img->isVisible = false;
    f.h->stage().insert(scene);
    f.h->frames(1);
    engine::decodeAhead(f.rt(), *scene, engine::ImageCache::Hold::Pixels,
                        {leftOut.get(), inner.get()});
    EXPECT_EQ(f.rt().images().aheadCount(), 1u);
    f.h->frames(4);  // frames that draw nothing, each sure of one slice of green's three
    EXPECT_FALSE(queued->data()->waitsForPixels());
    EXPECT_TRUE(leftOut->data()->waitsForPixels());
    EXPECT_TRUE(inLeftGroup->data()->waitsForPixels()) << "a group left out with what it holds";
    leftOut->isVisible = true;
    leftOut->x = leftOut->y = 50;
    f.h->frames(1);
    EXPECT_TRUE(harness::near(f.h->pixel(50, 50), kBlue)) << "decoded by its draw";
}

// A picture taller than a few slices, mostly clear with a coloured band, like an outline drawing.
void writeTallPicture(const std::filesystem::path& file) {
    harness::writePng(file, 24, 100, [](int x, int y) {
        if (y % 10 == 3 || x == y % 24) return engine::Color{x / 23.f, y / 99.f, 0.5f, 0.8f};
        return engine::Color{0, 0, 0, 0};
    });
}

// Decoding ahead goes a slice of rows at a time (at least one a call, so a frame whose time is
// spent still makes progress) and counts one decode once the picture is whole. Held packed, the
// picture holds no pixels until it is shown; shown, it draws what a straight decode draws,
// without another decode. A picture drawn while its decode ahead is under way is passed over.
TEST(Assets, DecodedAheadInSlicesAndHeldPackedUntilShown) {
    auto place = [](engine::Image& img) {
        img.x = 60;
        img.y = 70;
        img.setSize(48, 200);
    };
    Fixture straight;
    writeTallPicture(straight.dir / "tall.png");
    auto reference = engine::Image::load(straight.rt(), "tall.png");
    place(*reference);
    straight.h->stage().insert(reference);
    straight.h->frames(1);

    Fixture f;
    writeTallPicture(f.dir / "tall.png");
    harness::writeSolidPng(f.dir / "other.png", 20, 60, kBlue);
    auto& cache = f.rt().images();
    auto img = engine::Image::load(f.rt(), "tall.png");
    auto other = engine::Image::load(f.rt(), "other.png");
    for (auto& i : {img, other}) {
        i->isVisible = false;
        f.h->stage().insert(i);
    }
    place(*img);
    cache.decodeAhead(img->data(), engine::ImageCache::Hold::Packed);
    cache.decodeAhead(other->data());
    const auto spent = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    int calls = 1;
    EXPECT_TRUE(cache.decodeNextAhead(spent));
    EXPECT_EQ(cache.decodeCount(), 0u) << "one slice is not the picture";
    while (!img->data()->holdsPacked() && calls < 100) {
        EXPECT_TRUE(cache.decodeNextAhead(spent));
        ++calls;
    }
    EXPECT_GT(calls, 1);
    EXPECT_EQ(cache.decodeCount(), 1u);
    EXPECT_FALSE(img->data()->holdsPixels()) << "held packed";

    EXPECT_TRUE(cache.decodeNextAhead(spent));  // the other picture: begun (60 rows)
    other->isVisible = true;
    f.h->frames(1);  // drawn: decoded by its draw
    EXPECT_EQ(cache.decodeCount(), 2u);
    EXPECT_FALSE(cache.decodeNextAhead(spent)) << "passed over, nothing left";
    EXPECT_EQ(cache.decodeCount(), 2u);

    other->isVisible = false;
    img->isVisible = true;
    f.h->frames(1);
    EXPECT_EQ(f.h->frameHash(), straight.h->frameHash());
    EXPECT_EQ(cache.decodeCount(), 2u) << "unpacked, not decoded again";
    EXPECT_FALSE(img->data()->holdsPacked());
}

// A frames-only sheet holds part of its picture: packed ahead, that part is not what a later
// whole load of the same file finds.
TEST(Assets, APartOfAPicturePackedAheadIsNotTheWholeOneLoadedLater) {
    auto whole = [](Fixture& f) {
        auto img = engine::Image::load(f.rt(), "sheet.png");
        img->x = 240;
        img->y = 160;
        f.h->stage().insert(img);
        f.h->frames(1);
        img->removeSelf();
        return f.h->frameHash();
    };
    Fixture reference;
    const std::uint64_t want = whole(reference);

    Fixture f;
    engine::SheetLayout framesOnly;
    framesOnly.frames.push_back({0, 0, 16, 8});
    framesOnly.framesOnly = true;
    {
        auto sheet = engine::ImageSheet::create(f.rt(), "sheet.png", framesOnly);
        auto frame = engine::Image::fromSheet(sheet, 1);
        ASSERT_LT(sheet->image().heldWidth(), 64);
        auto& cache = f.rt().images();
        cache.decodeAhead(frame->data(), engine::ImageCache::Hold::Packed);
        const auto spent = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        for (int calls = 0; !frame->data()->holdsPacked() && calls < 100; ++calls)
            (void)cache.decodeNextAhead(spent);
        ASSERT_TRUE(frame->data()->holdsPacked());
    }
    std::uint64_t got = 0;
    EXPECT_NO_THROW(got = whole(f));
    EXPECT_EQ(got, want);
}

// Sheets that draw only the top left part of a picture share the file with others: each user
// still draws what the whole picture holds at the place it draws, in whatever order they came.
TEST(Assets, PartsOfAPictureLeaveItsOtherUsersTheirPixels) {
    // 60x40: red left of x 20, green up to x 40, blue from there.
    auto strip = [](int x, int) { return x < 20 ? kRed : x < 40 ? kGreen : kBlue; };
    auto partSheet = [](Fixture& f, int frameX, int frameW, int frameH) {
        engine::SheetLayout l;
        l.frames.push_back({frameX, 0, frameW, frameH});
        l.framesOnly = true;
        return engine::ImageSheet::create(f.rt(), "strip.png", l);
    };
    auto show = [](Fixture& f, std::shared_ptr<engine::Image> img, float x, float y) {
        img->x = x;
        img->y = y;
        f.h->stage().insert(img);
        return img;
    };
    // The far frame (x 40, 16 x 40) centred at (100, 100); the near one (10 x 10 at the corner)
    // at (200, 100); the whole picture centred at (300, 200).
    auto far = [&](Fixture& f) {
        show(f, engine::Image::fromSheet(partSheet(f, 40, 16, 40), 1), 100, 100);
    };
    auto near = [&](Fixture& f) {
        return show(f, engine::Image::fromSheet(partSheet(f, 0, 10, 10), 1), 200, 100);
    };
    auto whole = [&](Fixture& f) {
        return show(f, engine::Image::load(f.rt(), "strip.png"), 300, 200);
    };
    const auto spent = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    auto aheadUntilDone = [&](Fixture& f) {
        for (int calls = 0; calls < 100 && f.rt().images().decodeNextAhead(spent); ++calls) {
        }
    };
    struct Probe {
        float x, y;
        engine::Color colour;
    };
    const Probe farFrame{107, 119, kBlue}, nearFrame{200, 100, kRed};
    const std::vector<Probe> wholePicture{{271, 181, kRed}, {300, 200, kGreen}, {329, 219, kBlue}};
    struct Case {
        const char* what;
        std::function<void(Fixture&)> build;
        std::vector<Probe> probes;
    };
    std::vector<Probe> all = wholePicture;
    all.insert(all.end(), {farFrame, nearFrame});
    const Case cases[] = {
        {"a second sheet of the file keeps a smaller part",
         [&](Fixture& f) {
             far(f);
             near(f);
         },
         {farFrame, nearFrame}},
        {"the whole picture loaded after a part",
         [&](Fixture& f) {
             near(f);
             far(f);
             whole(f);
         },
         all},
        {"a part asked for while the whole picture is decoded ahead",
         [&](Fixture& f) {
             auto img = whole(f);
             img->isVisible = false;
             f.rt().images().decodeAhead(img->data());
             ASSERT_TRUE(f.rt().images().decodeNextAhead(spent));
             ASSERT_TRUE(img->data()->waitsForPixels()) << "a slice of rows is not the picture";
             near(f);
             aheadUntilDone(f);
             EXPECT_FALSE(img->data()->waitsForPixels()) << "the decode ahead was taken";
             img->isVisible = true;
         },
         {wholePicture.front(), wholePicture.back(), nearFrame}},
        {"a part decoded ahead packed after the whole picture was packed for the run",
         [&](Fixture& f) {
             auto img = near(f);
             f.rt().images().packAhead("strip.png", false);
             aheadUntilDone(f);
             EXPECT_NO_THROW(
                 f.rt().images().decodeAhead(img->data(), engine::ImageCache::Hold::Packed));
             aheadUntilDone(f);
             whole(f);
         },
         {wholePicture.front(), wholePicture.back(), nearFrame}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        harness::writePng(f.dir / "strip.png", 60, 40, strip);
        c.build(f);
        ASSERT_NO_THROW(f.h->frames(1));
        for (const Probe& p : c.probes)
            EXPECT_TRUE(harness::near(f.h->pixel(p.x, p.y), p.colour)) << p.x << ", " << p.y;
    }
}

// Pictures are placed by their header's size: a file found to be of another size when its pixels
// are decoded (changed since it was loaded) is a damaged file in every way of decoding it, also
// where only a part of the picture is kept.
TEST(Assets, PixelsOfAnotherSizeThanTheHeaderNameTheFile) {
    enum class Way { Drawn, MadeReady, Ahead, AheadPacked, Read };
    struct Case {
        const char* what;
        bool part;  // a frames-only sheet's part, 12 x 12 of the picture
        int nowWidth;
        Way way;
    };
    const Case cases[] = {
        {"wider, drawn", false, 60, Way::Drawn},
        {"wider, made ready before its first frame", false, 60, Way::MadeReady},
        {"wider, decoded ahead", false, 60, Way::Ahead},
        {"wider, decoded ahead and packed", false, 60, Way::AheadPacked},
        {"wider, its pixels read", false, 60, Way::Read},
        {"narrower, drawn", false, 30, Way::Drawn},
        {"a part, wider, drawn", true, 60, Way::Drawn},
        {"a part, narrower, drawn", true, 30, Way::Drawn},
        {"a part, narrower, decoded ahead and packed", true, 30, Way::AheadPacked},
        {"a part, wider, its pixels read", true, 60, Way::Read},
    };
    const auto spent = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        harness::writeSolidPng(f.dir / "changed.png", 40, 40, kGreen);
        std::shared_ptr<engine::Image> img;
        if (c.part) {
            engine::SheetLayout l;
            l.frames.push_back({0, 0, 10, 10});
            l.framesOnly = true;
            img = engine::Image::fromSheet(engine::ImageSheet::create(f.rt(), "changed.png", l), 1);
        } else {
            img = engine::Image::load(f.rt(), "changed.png");
        }
        harness::writeSolidPng(f.dir / "changed.png", c.nowWidth, 40, kGreen);
        img->x = img->y = 100;
        auto& cache = f.rt().images();
        switch (c.way) {
            case Way::Drawn:
                break;
            case Way::MadeReady:
                EXPECT_NO_THROW(engine::prepareToDraw(*img));
                break;
            case Way::Ahead:
            case Way::AheadPacked:
                cache.decodeAhead(img->data(), c.way == Way::Ahead
                                                   ? engine::ImageCache::Hold::Pixels
                                                   : engine::ImageCache::Hold::Packed);
                for (int calls = 0; calls < 100 && cache.decodeNextAhead(spent); ++calls) {
                }
                break;
            case Way::Read:
                try {
                    (void)img->data()->surface();
                    ADD_FAILURE() << "no error";
                } catch (const engine::AssetError& e) {
                    EXPECT_EQ(e.file(), "changed.png");
                }
                continue;
        }
        EXPECT_TRUE(img->data()->waitsForPixels()) << "left for the draw to report";
        EXPECT_FALSE(img->data()->holdsPacked());
        f.h->stage().insert(img);
        try {
            f.h->frames(1);
            ADD_FAILURE() << "no error";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "changed.png");
        }
    }
}

TEST(Assets, DamagedPixelsBehindAGoodHeaderNameTheFileWhenDrawn) {
    Fixture f;
    // A whole header and the start of the data: sized at load, undecodable at the draw.
    harness::writeSolidPng(f.dir / "whole.png", 40, 40, kGreen);
    std::ifstream in(f.dir / "whole.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(f.dir / "cut.png", std::ios::binary) << bytes.substr(0, 40);
    auto img = engine::Image::load(f.rt(), "cut.png");
    EXPECT_EQ(img->width(), 40);
    img->x = img->y = 100;
    img->isVisible = false;
    f.h->stage().insert(img);
    engine::decodeAhead(f.rt(), f.h->stage());
    f.h->frames(3);  // decoding ahead leaves the fault to the draw
    img->isVisible = true;
    try {
        f.h->frames(1);
        ADD_FAILURE() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "cut.png");
    }
}

TEST(Assets, OneFileUnderTwoNamesIsOneDecode) {
    struct Case {
        const char* what;
        const char* first;
        const char* second;  // asked for with the variant the content scale calls for
        std::size_t decodes;
    };
    const Case cases[] = {
        {"the variant named in full, then by its base name", "sheet@2x.png", "sheet.png", 1},
        {"the base file named in full is another file", "sheet.png", "sheet.png", 2},
    };
    for (const Case& c : cases) {
        Fixture f(960, 640);  // content scale 2: "sheet.png" finds "sheet@2x.png"
        auto full = engine::Image::load(f.rt(), c.first);
        auto chosen = engine::Image::load(f.rt(), c.second, 64, 32);
        f.h->stage().insert(full);
        f.h->stage().insert(chosen);
        f.h->frames(1);  // pictures are decoded when first drawn
        EXPECT_EQ(f.rt().images().decodeCount(), c.decodes) << c.what;
        EXPECT_EQ(f.rt().images().liveCount(), c.decodes) << c.what;
        EXPECT_EQ(full->file(), c.first) << c.what;
        EXPECT_EQ(chosen->file(), c.second) << c.what;
    }
}

TEST(Assets, SearchPathOrderAndEnvironmentFirst) {
    harness::TempDir first, second;
    harness::writeSolidPng(first / "a.png", 2, 2, kRed);
    harness::writeSolidPng(second / "a.png", 4, 4, kGreen);
    harness::writeSolidPng(second / "b.png", 6, 6, kGreen);
    auto o = harness::headlessOptions();
    o.assetPaths = {second.path()};
    ::setenv("PELLIMORE_ASSETS", first.path().c_str(), 1);
    {
        harness::Harness h(o);
        EXPECT_EQ(engine::Image::load(h.rt(), "a.png")->width(),
                  2);  // from the environment's folder
        EXPECT_EQ(engine::Image::load(h.rt(), "b.png")->width(), 6);  // then the given folders
    }
    ::unsetenv("PELLIMORE_ASSETS");
}

TEST(Assets, PixelSizeReadFromTheHeader) {
    harness::TempDir dir;
    harness::writeSolidPng(dir / "a.png", 37, 21, kGreen);
    std::ifstream in(dir / "a.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // JPEG markers up to the frame header: start of image, an APP0 segment of 16 bytes, fill
    // bytes, then the frame (precision 8, height, width); nothing after it is read.
    auto jpeg = [](unsigned char frameMarker, int w, int h) {
        std::string b = "\xFF\xD8\xFF\xE0";
        b += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
        b += "\xFF\xFF";
        b += '\xFF';
        b += static_cast<char>(frameMarker);
        b += std::string("\x00\x11\x08", 3);
        for (int v : {h, w}) b += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
        return b + std::string(10, '\0');
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<engine::PixelSize> size;
    };
    const Case cases[] = {
        {"png", png, engine::PixelSize{37, 21}},
        {"png cut inside its header", png.substr(0, 20), std::nullopt},
        {"png without its header chunk", png.substr(0, 12) + "IDAT" + png.substr(16), std::nullopt},
        {"baseline jpeg", jpeg(0xC0, 1386, 720), engine::PixelSize{1386, 720}},
        {"progressive jpeg", jpeg(0xC2, 300, 2), engine::PixelSize{300, 2}},
        {"jpeg with no frame before its data", jpeg(0xDA, 10, 10), std::nullopt},
        {"jpeg of no size", jpeg(0xC0, 0, 5), std::nullopt},
        {"jpeg cut after its start", "\xFF\xD8\xFF", std::nullopt},
        {"text", "not a picture", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "f", std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(engine::readPixelSize(dir / "f"), c.size) << c.what;
    }
    EXPECT_EQ(engine::readPixelSize(dir / "missing"), std::nullopt);
}

// A 40x40 mask: left half white (shows), right half transparent.
engine::MaskPtr halfMask() {
    engine::SurfacePtr s(engine::makeArgbSurface(40, 40));
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            px[y * (s->pitch / 4) + x] = x < 20 ? 0xFFFFFFFFu : 0x00000000u;
    return engine::Mask::fromSurface(s.get(), "half");
}

TEST(Masks, ComposedAtTheirOffsetAndScale) {
    struct Case {
        float offsetX, scale;
        float shownFrom, shownTo;  // box x range where the image shows
    };
    const Case cases[] = {
        {0, 1, 0, 20},      // centred: the white half covers the left half
        {10, 1, 10, 30},    // moved right by 10
        {0, 0.5f, 10, 20},  // halved around the centre: mask spans 10..30, white 10..20
    };
    for (const auto& c : cases) {
        Fixture f;
        auto img = engine::Image::load(f.rt(), "green.png");
        img->x = img->y = 100;  // box 80..120
        img->setMask(halfMask());
        img->setMaskOffset(c.offsetX, 0);
        img->setMaskScale(c.scale, c.scale);
        f.h->stage().insert(img);
        f.h->frames(1);
        for (float bx = 0.5f; bx < 40; bx += 1) {
            const bool shown = bx > c.shownFrom && bx < c.shownTo;
            EXPECT_TRUE(harness::near(f.h->pixel(80 + bx, 100), shown ? kGreen : kBlack))
                << "offset " << c.offsetX << " scale " << c.scale << " x " << bx;
        }
    }
}

// On the software renderer a picture is decoded straight into its texture, whoever asks first
// (its draw, a scene made ready before its first frame, a frame with time to spare): it draws
// what a picture decoded apart and then copied into its texture draws, keeps no copy beside
// the texture, and the texture knows whether it is opaque.
TEST(Assets, DecodedIntoItsTextureDrawsWhatACopiedPictureDraws) {
    auto writeFiles = [](Fixture& f) {
        harness::writePng(f.dir / "opaque.png", 50, 30, [](int x, int y) {
            return engine::Color{x / 50.0f, y / 30.0f, 0.5f, 1};
        });
        harness::writePng(f.dir / "translucent.png", 50, 30, [](int x, int y) {
            return engine::Color{0.2f, x / 50.0f, 1, (y % 10) / 9.0f};
        });
        std::filesystem::copy_file(std::filesystem::path(PELLIMORE_ASSETS_DIR) / "puz3.jpg",
                                   f.dir / "photo.jpg");
    };
    auto build = [](Fixture& f) {
        auto scene = engine::Group::create();
        auto backdrop = engine::Image::load(f.rt(), "sheet.png", 480, 320);
        backdrop->x = 240;
        backdrop->y = 160;
        scene->insert(backdrop);
        std::vector<engine::ImagePtr> pictures;
        for (const char* file : {"opaque.png", "translucent.png", "photo.jpg"}) {
            auto img = engine::Image::load(f.rt(), file);
            img->x = 100 + 80.0f * static_cast<float>(pictures.size());
            img->y = 100;
            scene->insert(img);
            pictures.push_back(img);
        }
        return std::make_pair(scene, pictures);
    };
    Fixture copied;
    writeFiles(copied);
    for (const char* file : {"sheet.png", "opaque.png", "translucent.png", "photo.jpg"})
        copied.rt().images().prefetch(file, false);
    ASSERT_TRUE(copied.rt().images().advancePrefetch(std::chrono::steady_clock::time_point::max(),
                                                     nullptr));
    auto reference = build(copied);
    copied.h->stage().insert(reference.first);
    copied.h->frames(1);
    ASSERT_EQ(copied.rt().images().decodeCount(), 4u);

    struct Case {
        const char* what;
        void (*decode)(Fixture&, engine::Group&);
    };
    const Case cases[] = {
        {"by the draw", [](Fixture&, engine::Group&) {}},
        {"made ready before the first frame",
         [](Fixture&, engine::Group& scene) { engine::prepareToDraw(scene); }},
        {"in frames that draw nothing",
         [](Fixture& f, engine::Group& scene) {
             for (const auto& child : scene.children()) child->isVisible = false;
             f.h->stage().insert(scene.shared_from_this());
             f.h->frames(1);
             engine::decodeAhead(f.rt(), scene);
             f.h->frames(4);
             for (const auto& child : scene.children()) child->isVisible = true;
         }},
    };
    for (const Case& c : cases) {
        Fixture f;
        writeFiles(f);
        auto built = build(f);
        c.decode(f, *built.first);
        f.h->stage().insert(built.first);
        f.h->frames(1);
        EXPECT_EQ(f.h->frameHash(), copied.h->frameHash()) << c.what;
        EXPECT_EQ(f.rt().images().decodeCount(), 4u) << c.what;
        for (const auto& img : built.second) {
            ASSERT_TRUE(img->data()->hasTexture()) << c.what;
            EXPECT_FALSE(img->data()->holdsPixels()) << c.what << " " << img->file();
            const bool opaque = img->file() != "translucent.png";
            EXPECT_EQ(img->data()->texture(f.rt().backend().renderer()).isOpaque(), opaque)
                << c.what << " " << img->file();
        }
    }
}

// A drawn image lives on as its texture alone; its pixels come back, and stay, for whatever
// reads them (a masked copy at a new size), and the mask still decides what a touch hits.
TEST(Assets, DrawnImageLetsItsPixelsGoUntilAMaskNeedsThem) {
    Fixture f;
    auto plain = engine::Image::load(f.rt(), "green.png");
    plain->x = plain->y = 100;
    f.h->stage().insert(plain);
    const auto data = f.rt().images().load("green.png", false);
    EXPECT_FALSE(data->holdsPixels());  // not drawn yet
    f.h->frames(1);
    EXPECT_FALSE(data->holdsPixels());
    EXPECT_EQ(f.rt().images().decodeCount(), 1u);
    f.h->frames(1);
    EXPECT_TRUE(harness::near(f.h->pixel(100, 100), kGreen));

    plain->isVisible = false;
    auto masked = engine::Image::load(f.rt(), "green.png");
    masked->x = masked->y = 100;  // box 80..120, white half 80..100
    masked->setMask(halfMask());
    masked->setMaskHitTest(true);
    f.h->stage().insert(masked);
    f.h->frames(1);
    EXPECT_TRUE(data->holdsPixels());
    masked->setSize(20, 20);  // box 90..110, shown 90..100
    f.h->frames(1);
    EXPECT_TRUE(data->holdsPixels());
    EXPECT_EQ(f.rt().images().decodeCount(), 1u) << "the mask reads the texture's own pixels";
    struct Probe {
        float x;
        engine::Color colour;
        bool hits;
    };
    for (const Probe& p :
         {Probe{85, kBlack, false}, Probe{95, kGreen, true}, Probe{105, kBlack, false}}) {
        EXPECT_TRUE(harness::near(f.h->pixel(p.x, 100), p.colour)) << p.x;
        EXPECT_EQ(masked->hitTestLocal({p.x - 100, 0}), p.hits) << p.x;
    }
}

// Pixels read through the image (a mask composing from them) are read where they are after the
// renderer comes to draw the picture itself, which moves them into its own texture.
TEST(Assets, PixelsReadBeforeTheRendererDrawsThePictureItselfAreReadWhereTheyAreAfter) {
    Fixture f;
    auto plain = engine::Image::load(f.rt(), "green.png");
    plain->x = 240;
    plain->y = 160;
    f.h->stage().insert(plain);
    f.h->frames(1);
    auto masked = engine::Image::load(f.rt(), "green.png");
    masked->x = masked->y = 100;
    masked->setMask(halfMask());
    f.h->stage().insert(masked);
    f.h->frames(1);
    const auto data = f.rt().images().load("green.png", false);
    ASSERT_TRUE(data->holdsPixels());
    ASSERT_TRUE(data->hasTexture());
    engine::Texture& texture = data->texture(f.rt().backend().renderer());
    ASSERT_FALSE(texture.madeForRenderer());

    const SDL_Rect all{0, 0, 480, 320};
    SDL_RenderSetClipRect(f.rt().backend().renderer(), &all);  // the renderer draws it all
    f.rt().requestRedraw();
    f.h->frames(1);
    SDL_RenderSetClipRect(f.rt().backend().renderer(), nullptr);
    ASSERT_TRUE(texture.madeForRenderer());
    EXPECT_TRUE(harness::near(f.h->pixel(240, 160), kGreen));

    EXPECT_EQ(data->surface()->pixels, static_cast<const void*>(texture.texels()));
    auto again = engine::Image::load(f.rt(), "green.png");
    again->x = 300;
    again->y = 100;  // box 280..320, white half 280..300
    again->setMask(halfMask());
    f.h->stage().insert(again);
    f.h->frames(1);
    EXPECT_TRUE(harness::near(f.h->pixel(295, 100), kGreen));
    EXPECT_TRUE(harness::near(f.h->pixel(305, 100), kBlack));
    EXPECT_EQ(f.rt().images().decodeCount(), 1u);
}

// Made ready before its first frame (decoded and composed side by side), a scene draws exactly
// what it draws when its first frame does the work; what the frame will not show is left alone,
// unless it is named as fading in.
TEST(Masks, PreparedSceneDrawsWhatItsFirstFrameWouldHave) {
    struct Built {
        std::shared_ptr<engine::Group> scene;
        engine::ImagePtr hidden, fading, waiting;
        std::vector<engine::ImagePtr> pieces;
    };
    auto build = [](Fixture& f) {
        harness::writeSolidPng(f.dir / "blue.png", 30, 30, kBlue);
        harness::writeSolidPng(f.dir / "red.png", 30, 30, kRed);
        Built b{engine::Group::create(), nullptr, nullptr, nullptr, {}};
        auto backdrop = engine::Image::load(f.rt(), "green.png", 480, 320);
        backdrop->x = 240;
        backdrop->y = 160;
        b.scene->insert(backdrop);
        auto sheet = engine::ImageSheet::create(f.rt(), "sheet.png", trimmedLayout());
        for (int k = 0; k < 3; ++k) {  // masked frames of one sheet, at several offsets and scales
            auto piece = engine::Image::fromSheet(sheet, 2, 48, 24);
            piece->setMask(halfMask());
            piece->setMaskOffset(static_cast<float>(4 * k), -2);
            piece->setMaskScale(1 + 0.5f * k, 0.8f);
            piece->x = 100 + 120.0f * k;
            piece->y = 150;
            b.scene->insert(piece);
            b.pieces.push_back(piece);
        }
        b.hidden = engine::Image::load(f.rt(), "sheet@2x.png");
        b.hidden->isVisible = false;
        b.fading = engine::Image::load(f.rt(), "blue.png");
        b.waiting = engine::Image::load(f.rt(), "red.png");
        for (const auto& faded : {b.fading, b.waiting}) {
            faded->alpha = 0;
            faded->x = faded == b.fading ? 60.0f : 400.0f;
            faded->y = 260;
        }
        for (const auto& o : {b.hidden, b.fading, b.waiting}) b.scene->insert(o);
        return b;
    };
    Fixture plain, prepared;
    const Built p = build(plain), b = build(prepared);
    engine::prepareToDraw(*b.scene, {b.fading.get()});
    EXPECT_EQ(prepared.rt().images().decodeCount(), 3u) << "backdrop, sheet, the one fading in";
    EXPECT_FALSE(b.fading->data()->waitsForPixels());
    EXPECT_TRUE(b.hidden->data()->waitsForPixels()) << "hidden: not decoded";
    EXPECT_TRUE(b.waiting->data()->waitsForPixels()) << "at alpha 0: not decoded";
    for (const auto& piece : b.pieces)
        EXPECT_TRUE(piece->maskedTextureReady()) << "composed straight into its texture";
    for (const Built* x : {&p, &b}) x->fading->alpha = 0.5f;
    plain.h->stage().insert(p.scene);
    prepared.h->stage().insert(b.scene);
    plain.h->frames(1);
    prepared.h->frames(1);
    EXPECT_EQ(prepared.h->frameHash(), plain.h->frameHash());
    EXPECT_EQ(prepared.rt().images().decodeCount(), 3u) << "the frame decoded nothing more";
}

// The stretched copies a scene being made has made ahead (Runtime::prepareStretchedCopies) are
// the ones its first frame draws, for the scene and for what stands on the stage below it: the
// same pixels as a frame that stretches them itself, and none left for that frame to make.
// Copies that no frame draws go after the next replay; none is made for a replay that would not
// use them.
TEST(Images, StretchedCopiesMadeAheadAreTheOnesTheFirstFrameDraws) {
    struct Built {
        std::shared_ptr<engine::Group> standing, arriving;
    };
    auto build = [](Fixture& f) {
        harness::writePng(f.dir / "soft.png", 50, 30, [](int x, int y) {
            return engine::Color{x / 50.0f, 0.3f, y / 30.0f, static_cast<float>((x + y) % 7) / 6};
        });
        Built b{engine::Group::create(), engine::Group::create()};
        // On the stage: drawn larger than its pixels, reaching past the left edge.
        auto banner = engine::Image::load(f.rt(), "soft.png", 150, 45);
        banner->x = 40;
        banner->y = 60;
        b.standing->insert(banner);
        f.h->stage().insert(b.standing);
        auto backdrop = engine::Image::load(f.rt(), "green.png", 480, 320);
        backdrop->x = 240;
        backdrop->y = 160;
        b.arriving->insert(backdrop);
        // Masked frames drawn at three times their size, the last past the bottom edge.
        auto sheet = engine::ImageSheet::create(f.rt(), "sheet.png", trimmedLayout());
        for (int k = 0; k < 3; ++k) {
            auto piece = engine::Image::fromSheet(sheet, 2, 48, 24);
            piece->setMask(halfMask());
            piece->setMaskOffset(static_cast<float>(4 * k), -2);
            piece->x = 100 + 120.0f * k;
            piece->y = k == 2 ? 315.0f : 150.0f;
            b.arriving->insert(piece);
        }
        auto shrunk = engine::Image::load(f.rt(), "soft.png", 31, 17);
        shrunk->x = 300;
        shrunk->y = 60;
        b.arriving->insert(shrunk);
        return b;
    };
    auto firstFade = [](Fixture& f, const Built& b, bool ahead) {
        f.h->frames(2);  // the stage stands still: its copies are let go
        engine::prepareToDraw(*b.arriving);
        if (ahead) f.rt().prepareStretchedCopies(*b.arriving);
        const std::size_t before = f.rt().stretchedCopies().stretchedWhenDrawn();
        b.standing->alpha = 0.9f;
        b.arriving->alpha = 0.1f;
        f.h->stage().insert(b.arriving);
        f.h->frames(1);
        return f.rt().stretchedCopies().stretchedWhenDrawn() - before;
    };
    Fixture plain, prepared;
    const Built p = build(plain), b = build(prepared);
    EXPECT_EQ(firstFade(plain, p, false), 6u)
        << "the backdrop, the banner, three pieces, the shrunk picture";
    EXPECT_EQ(firstFade(prepared, b, true), 0u);
    EXPECT_EQ(prepared.h->frameHash(), plain.h->frameHash());

    Fixture unshown;
    const Built u = build(unshown);
    unshown.h->frames(2);
    ASSERT_EQ(unshown.rt().stretchedCopies().bytesHeld(), 0u);
    engine::prepareToDraw(*u.arriving);
    unshown.rt().prepareStretchedCopies(*u.arriving);
    EXPECT_GT(unshown.rt().stretchedCopies().bytesHeld(), 0u);
    unshown.h->frames(2);
    EXPECT_EQ(unshown.rt().stretchedCopies().bytesHeld(), 0u);

    // A replay that leaves the drawing to the renderer (here for a clip of its own) stretches
    // nothing itself: nothing is made for it.
    Fixture clipped;
    const Built c = build(clipped);
    clipped.h->frames(2);
    const SDL_Rect clip{0, 0, 200, 200};
    SDL_RenderSetClipRect(clipped.rt().backend().renderer(), &clip);
    engine::prepareToDraw(*c.arriving);
    clipped.rt().prepareStretchedCopies(*c.arriving);
    EXPECT_EQ(clipped.rt().stretchedCopies().bytesHeld(), 0u);
}

// A picture drawn at its own pixel size at fractional places (a scrolling strip, a sliding bar)
// covers its own pixels wherever it stands, from the pixel its near edge falls in: never drawn
// a pixel short through a stretched copy because its corners' difference fell a rounding short,
// nor moved. Its edge pixels are opaque red, so they show where it begins and ends.
TEST(Images, APictureAtItsOwnSizeIsNeverStretchedAtAFractionalPlace) {
    struct Case {
        const char* what;
        int w, h;  // pixels, drawn at a quarter of them in content units @4x
        float x, y, step;
    };
    const Case cases[] = {
        {"wide strip reaching past the right edge", 1540, 64, 320, 100, 0.0173f},
        {"narrow bar", 188, 20, 116, 262, 0.0131f},
        {"tall strip reaching past the bottom edge", 64, 1540, 300, 320, 0.0119f},
    };
    const int windowW = 1920, windowH = 1280;
    auto red = [](engine::Color p) { return p.r > 0.8f && p.g < 0.2f && p.b < 0.2f; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(windowW, windowH);
        harness::writePng(f.dir / "strip.png", c.w, c.h, [&](int x, int y) {
            if (x == 0 || y == 0 || x == c.w - 1 || y == c.h - 1) return engine::Color{1, 0, 0, 1};
            return engine::Color{0.1f, 0.9f, 0.4f, static_cast<float>((x + 3 * y) % 5) / 8};
        });
        auto img = engine::Image::load(f.rt(), "strip.png", c.w / 4.0f, c.h / 4.0f);
        f.h->stage().insert(img);
        const bool across = c.h < c.w;
        int placesRead = 0;
        for (int k = 0; k < 300; ++k) {
            img->x = c.x + (across ? float(k) * c.step : 0);
            img->y = c.y + (across ? 0 : float(k) * c.step);
            f.h->frames(1);
            // The near edge in window pixels (the image stands by its centre); one too close to
            // a whole pixel for this reckoning to say which it falls in is not read.
            const double nearEdge = across ? 4.0 * img->x - c.w / 2.0 : 4.0 * img->y - c.h / 2.0;
            const double fraction = nearEdge - std::floor(nearEdge);
            if (fraction < 1e-3 || fraction > 1 - 1e-3) continue;
            ++placesRead;
            const int first = static_cast<int>(nearEdge), last = first + (across ? c.w : c.h) - 1;
            const int limit = across ? windowW : windowH;
            auto at = [&](int i) {
                return across ? f.h->windowPixel(i, static_cast<int>(4 * img->y))
                              : f.h->windowPixel(static_cast<int>(4 * img->x), i);
            };
            EXPECT_FALSE(red(at(first - 1))) << k;
            EXPECT_TRUE(red(at(first))) << k;
            if (last < limit) {
                EXPECT_TRUE(red(at(last))) << k;
            }
            if (last + 1 < limit) {
                EXPECT_FALSE(red(at(last + 1))) << k;
            }
        }
        EXPECT_GT(placesRead, 250);
        EXPECT_EQ(f.rt().stretchedCopies().stretchedWhenDrawn(), 0u);
    }
}

// Four masked pieces of one sheet, each masked another way, on the stage after a frame: the
// first shown (so the sheet's pixels are decoded), the three others hidden, which it returns.
std::vector<engine::ImagePtr> hiddenMaskedPieces(Fixture& f) {
    auto sheet = engine::ImageSheet::create(f.rt(), "sheet.png", trimmedLayout());
    std::vector<engine::ImagePtr> hidden;
    for (int k = 0; k < 4; ++k) {
        auto piece = engine::Image::fromSheet(sheet, 2, 48, 24);
        piece->setMask(halfMask());
        piece->setMaskOffset(static_cast<float>(3 * k), 1);
        piece->setMaskScale(1 + 0.25f * k, 0.9f);
        piece->x = 80 + 100.0f * k;
        piece->y = 150;
        piece->isVisible = k == 0;
        f.h->stage().insert(piece);
        if (k > 0) hidden.push_back(piece);
    }
    f.h->frames(1);
    return hidden;
}

// Masked images built hidden (pieces dealt later) get their masked copies in frames that draw
// nothing, and once shown draw what they draw when their own frame composes them.
TEST(Masks, HiddenMaskedImagesComposedAheadDrawTheSameWhenShown) {
    Fixture plain, ahead;
    const auto p = hiddenMaskedPieces(plain), a = hiddenMaskedPieces(ahead);
    engine::composeAhead(ahead.rt(), ahead.h->stage());
    auto spin = engine::Rect::create(10, 10, 4, 4);  // moves every frame: every frame draws
    ahead.h->stage().insert(spin);
    for (int i = 0; i < 3; ++i) {
        spin->x += 1;
        ahead.h->frames(1);
    }
    EXPECT_FALSE(a[0]->hasMaskedCopy()) << "a frame that draws has no time to spare";
    spin->removeSelf();
    // The frame that draws the removal, then an idle frame for each piece: each is sure of one.
    ahead.h->frames(1 + static_cast<int>(a.size()));
    for (const auto& piece : a) EXPECT_TRUE(piece->hasMaskedCopy());
    plain.h->frames(3);
    for (const auto& piece : p) EXPECT_FALSE(piece->hasMaskedCopy()) << "the control";
    for (const auto* pieces : {&p, &a})
        for (const auto& piece : *pieces) piece->isVisible = true;
    plain.h->frames(1);
    ahead.h->frames(1);
    EXPECT_EQ(ahead.h->frameHash(), plain.h->frameHash());
}

// Pieces queued to be composed ahead and let go of before any frame had time for them stay
// without masked copies through the frames that draw nothing; shown again, they make them in
// their own draw and draw what pieces never queued draw.
TEST(Masks, MaskedImagesLetGoOfAreNotComposedAheadUntilDrawnAgain) {
    Fixture plain, ahead;
    const auto p = hiddenMaskedPieces(plain), a = hiddenMaskedPieces(ahead);
    engine::composeAhead(ahead.rt(), ahead.h->stage());
    for (const auto& piece : a) piece->letGoOfDrawnCopies();
    ahead.h->frames(1 + 2 * static_cast<int>(a.size()));  // idle: each would be composed here
    for (const auto& piece : a) EXPECT_FALSE(piece->hasMaskedCopy());
    for (const auto* pieces : {&p, &a})
        for (const auto& piece : *pieces) piece->isVisible = true;
    plain.h->frames(1);
    ahead.h->frames(1);
    for (const auto& piece : a) EXPECT_TRUE(piece->hasMaskedCopy()) << "drawn: made again";
    EXPECT_EQ(ahead.h->frameHash(), plain.h->frameHash());
}

// Masked pieces of a picture that cannot be decoded (a whole header, cut data): making the scene
// ready neither throws nor leaves a half-made piece behind; the first draw reports the file.
TEST(Masks, PreparedPiecesOfADamagedPictureNameItsFileWhenDrawn) {
    Fixture f;
    harness::writePng(f.dir / "whole.png", 64, 32,
                      [](int x, int) { return x < 32 ? kRed : kBlue; });
    std::ifstream in(f.dir / "whole.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(f.dir / "cut.png", std::ios::binary) << bytes.substr(0, 60);
    auto scene = engine::Group::create();
    auto sheet = engine::ImageSheet::create(f.rt(), "cut.png", trimmedLayout());
    for (int k = 0; k < 2; ++k) {
        auto piece = engine::Image::fromSheet(sheet, 2, 48, 24);
        piece->setMask(halfMask());
        piece->x = 100 + 120.0f * k;
        piece->y = 150;
        scene->insert(piece);
    }
    EXPECT_NO_THROW(engine::prepareToDraw(*scene));
    for (const auto& child : scene->children()) {
        const auto& piece = dynamic_cast<const engine::Image&>(*child);
        EXPECT_FALSE(piece.maskedTextureReady());
        EXPECT_TRUE(piece.data()->waitsForPixels());
    }
    f.h->stage().insert(scene);
    try {
        f.h->frames(1);
        ADD_FAILURE() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "cut.png");
    }
}

// A picture kept for the run outlives its last user: the next visit neither decodes it again
// nor makes its texture again.
TEST(Assets, KeptForTheRunOutlivesItsLastUser) {
    Fixture f;
    auto& cache = f.rt().images();
    auto first = engine::Image::load(f.rt(), "green.png", 40, 40);
    cache.keepForRun(first->data());
    cache.keepForRun(first->data());
    EXPECT_EQ(cache.keptForRunCount(), 1u);
    f.h->stage().insert(first);
    f.h->frames(1);
    const engine::ImageData* kept = first->data().get();
    first->removeSelf();
    first.reset();
    f.h->frames(1);
    auto again = engine::Image::load(f.rt(), "green.png", 40, 40);
    EXPECT_EQ(again->data().get(), kept);
    EXPECT_TRUE(again->data()->hasTexture());
    EXPECT_EQ(cache.decodeCount(), 1u);
}

// A resting picture kept for the run lets go of its pixels only while a scene asks for it and
// once nothing shows it, and comes back pixel for pixel the same: decoded ahead when woken (its
// draw then decodes nothing), or by its draw when not.
TEST(Assets, ARestingPictureGoesOnlyWhenUnusedAndComesBackTheSame) {
    struct Case {
        const char* what;
        bool asked, woken;
    };
    for (const Case c : {Case{"not asked to rest", false, false}, Case{"woken", true, true},
                         Case{"not woken", true, false}}) {
        SCOPED_TRACE(c.what);
        Fixture f;
        harness::writePng(f.dir / "photo.png", 120, 90, [](int x, int y) {
            return engine::Color{x / 119.f, y / 89.f, (x * y % 7) / 6.f, 1};
        });
        auto& cache = f.rt().images();
        auto shown = engine::Image::load(f.rt(), "photo.png");
        shown->x = 183;
        shown->y = 141;
        cache.keepForRun(shown->data(), engine::ImageCache::Resting::WhileUnused);
        auto other = engine::Image::load(f.rt(), "green.png");
        cache.keepForRun(other->data());  // kept, not resting
        f.h->stage().insert(shown);
        f.h->stage().insert(other);
        f.h->frames(1);
        const std::uint64_t expected = f.h->frameHash();
        std::shared_ptr<engine::ImageData> data = shown->data();
        const std::weak_ptr<engine::ImageData> watch = data, otherData = other->data();

        if (c.asked) cache.restUnused();
        EXPECT_FALSE(cache.letGoOfUnusedResting()) << "shown: nothing to let go";
        EXPECT_TRUE(data->hasTexture());
        shown->removeSelf();
        shown.reset();
        other->removeSelf();
        other.reset();
        f.h->frames(1);
        EXPECT_FALSE(cache.letGoOfUnusedResting()) << "still held by a user of its data";
        EXPECT_TRUE(data->hasTexture());

        data.reset();  // now only the cache holds it
        EXPECT_EQ(cache.letGoOfUnusedResting(), c.asked);
        ASSERT_FALSE(watch.expired()) << "kept for the run";
        EXPECT_EQ(watch.lock()->waitsForPixels(), c.asked);
        EXPECT_TRUE(otherData.lock()->hasTexture()) << "a picture that does not rest stays";
        EXPECT_FALSE(cache.letGoOfUnusedResting()) << "nothing left to let go";
        const std::size_t decodes = cache.decodeCount();
        const std::size_t decoded = c.asked ? 1 : 0;

        if (c.woken) {
            cache.wakeResting();
            EXPECT_EQ(cache.aheadCount(), 1u) << "only what rests and has let go";
            // A slice of rows a frame at the least: as many frames as the picture takes.
            for (int guard = 0; guard < 200 && cache.aheadCount() > 0; ++guard) f.h->frames(1);
            EXPECT_TRUE(watch.lock()->hasTexture()) << "decoded ahead, before any draw";
            EXPECT_EQ(cache.decodeCount(), decodes + 1);
            EXPECT_FALSE(cache.letGoOfUnusedResting()) << "woken: it stays";
            EXPECT_TRUE(watch.lock()->hasTexture());
        }
        auto again = engine::Image::load(f.rt(), "photo.png");
        EXPECT_EQ(again->data(), watch.lock());
        again->x = 183;
        again->y = 141;
        f.h->stage().insert(again);
        f.h->stage().insert(engine::Image::load(f.rt(), "green.png"));
        f.h->frames(1);
        EXPECT_EQ(f.h->frameHash(), expected);
        EXPECT_EQ(cache.decodeCount(), decodes + decoded) << "decoded once, ahead or in the draw";
    }
}

// A picture that a scene loads while it is still being packed ahead (a panel's picture, shown by
// the next scene at once) is decoded by its new user's draw alone: the rows packed so far go.
TEST(Assets, APictureLoadedWhilePackedAheadIsDecodedOnceByItsDraw) {
    Fixture f;
    harness::writePng(f.dir / "tall.png", 60, 400, [](int x, int y) {
        return y % 9 == 2 ? engine::Color{x / 59.f, 0.2f, 0.7f, 0.6f} : engine::Color{0, 0, 0, 0};
    });
    auto& cache = f.rt().images();
    auto reference = engine::Image::load(f.rt(), "tall.png");
    f.h->stage().insert(reference);
    f.h->frames(1);
    const std::uint64_t expected = f.h->frameHash();
    reference->removeSelf();
    reference.reset();
    f.h->frames(1);

    auto waiting = engine::Image::load(f.rt(), "tall.png");
    ASSERT_TRUE(waiting->data()->waitsForPixels());
    cache.decodeAhead(waiting->data(), engine::ImageCache::Hold::Packed);
    // One slice of rows, its deadline already past: part way.
    EXPECT_TRUE(cache.decodeNextAhead(std::chrono::steady_clock::now()));
    ASSERT_EQ(cache.aheadCount(), 1u) << "part way";
    const std::size_t decodes = cache.decodeCount();

    auto shown = engine::Image::load(f.rt(), "tall.png");
    EXPECT_EQ(cache.aheadCount(), 0u) << "the rows packed so far are let go";
    f.h->stage().insert(shown);
    f.h->frames(1);
    EXPECT_EQ(f.h->frameHash(), expected);
    f.h->frames(5);
    EXPECT_EQ(cache.decodeCount(), decodes + 1) << "decoded once, by the draw";
    EXPECT_FALSE(shown->data()->holdsPacked());
}

TEST(Masks, GreyscaleOpaqueMaskUsesLuminance) {
    engine::SurfacePtr s(engine::makeArgbSurface(2, 1));
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    px[0] = 0xFF000000u;  // opaque black: hides
    px[1] = 0xFFFFFFFFu;  // opaque white: shows
    auto m = engine::Mask::fromSurface(s.get());
    EXPECT_EQ(m->coverage(0, 0), 0);
    EXPECT_EQ(m->coverage(1, 0), 255);
    EXPECT_EQ(m->coverage(2, 0), 0);  // outside the mask
}

TEST(Masks, FilesDecodedOnceAndKeptForTheNextVisit) {
    Fixture f;
    // Column x: grey level x * 60 at alpha 255, then white at alpha 0 and 128.
    const engine::Color grey[] = {{0, 0, 0, 1},
                                  {60 / 255.f, 60 / 255.f, 60 / 255.f, 1},
                                  {120 / 255.f, 120 / 255.f, 120 / 255.f, 1},
                                  {1, 1, 1, 0},
                                  {1, 1, 1, 128 / 255.f}};
    const std::uint8_t expected[] = {0, 60, 120, 0, 128};
    for (int k = 1; k <= 3; ++k)
        harness::writePng(f.dir / ("m" + std::to_string(k) + ".png"), 5, 2 + k,
                          [&](int x, int) { return grey[x]; });
    const auto masks = engine::Mask::loadAll(f.rt(), {"m1.png", "m2.png", "m3.png"});
    ASSERT_EQ(masks.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        const auto& m = *masks[static_cast<size_t>(k - 1)];
        EXPECT_EQ(m.file(), "m" + std::to_string(k) + ".png");
        EXPECT_EQ(m.width(), 5);
        EXPECT_EQ(m.height(), 2 + k) << "in the order asked";
        for (int x = 0; x < 5; ++x) EXPECT_NEAR(m.coverage(x, 1), expected[x], 1) << x;
    }
    // The same objects come back, with the files gone: nothing is decoded again.
    std::filesystem::remove(f.dir / "m2.png");
    EXPECT_EQ(engine::Mask::load(f.rt(), "m2.png"), masks[1]);
    EXPECT_EQ(f.rt().images().maskCount(), 3u);
    // A missing or broken file names itself.
    std::ofstream(f.dir / "bad.png") << "not a picture";
    for (const char* file : {"gone.png", "bad.png"}) {
        try {
            (void)engine::Mask::loadAll(f.rt(), {"m1.png", file});
            ADD_FAILURE() << file;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), file);
        }
    }
}

engine::SheetLayout stripLayout() {
    engine::SheetLayout l;
    for (int i = 0; i < 3; ++i) l.frames.push_back({i * 10, 0, 10, 10});
    return l;
}

TEST(Sprites, FirstFrameUntilPlayedLastFrameAfterFiniteLoops) {
    struct Case {
        int loopCount;
        int framesAfterPlay;
        int expectedIndex;
        bool playing;
    };
    // Three frames over 300 ms: 100 ms (3 frames of the loop) each.
    const Case cases[] = {
        {1, 2, 1, true}, {1, 3, 2, true},   {1, 6, 3, true}, {1, 9, 3, false},  {1, 40, 3, false},
        {2, 9, 1, true}, {2, 18, 3, false}, {0, 9, 1, true}, {0, 102, 2, true},
    };
    for (const auto& c : cases) {
        Fixture f;
        harness::writePng(f.dir / "strip.png", 30, 10, [](int x, int) {
            return x < 10 ? kRed : x < 20 ? kGreen : kBlue;
        });
        auto sheet = engine::ImageSheet::create(f.rt(), "strip.png", stripLayout());
        auto s = engine::Sprite::create(sheet, {{"run", {1, 2, 3}, 300, c.loopCount}});
        s->x = s->y = 100;
        f.h->stage().insert(s);
        f.h->frames(5);
        EXPECT_EQ(s->frame(), 1);  // not played yet
        s->play();
        f.h->frames(c.framesAfterPlay);
        EXPECT_EQ(s->frame(), c.expectedIndex) << c.loopCount << " after " << c.framesAfterPlay;
        EXPECT_EQ(s->isPlaying(), c.playing) << c.loopCount << " after " << c.framesAfterPlay;
        const engine::Color shown[] = {kRed, kGreen, kBlue};
        EXPECT_TRUE(harness::near(f.h->pixel(100, 100), shown[c.expectedIndex - 1]));
    }
}

// A sprite that stands at one alpha below 1 is drawn from a faded copy; a new frame shows.
TEST(Sprites, FrameChangeShowsAtASteadyAlpha) {
    // Unturned, the frame is blended from the sheet itself; turned, from a faded copy of the
    // frame (of a translucent sheet: an opaque one needs none), which must follow the frame.
    for (const float rotation : {0.0f, 90.0f}) {
        Fixture f;
        harness::writePng(f.dir / "strip.png", 30, 10, [](int x, int) {
            engine::Color c = x < 10 ? kRed : x < 20 ? kGreen : kBlue;
            c.a = 0.8f;
            return c;
        });
        auto sheet = engine::ImageSheet::create(f.rt(), "strip.png", stripLayout());
        auto s = engine::Sprite::create(sheet, {{"run", {1, 2, 3}, 300, 0}});
        s->x = s->y = 100;
        s->rotation = rotation;
        s->alpha = 0.5f;
        f.h->stage().insert(s);
        const engine::Color halfRed{0.4f, 0, 0, 1}, halfBlue{0, 0, 0.4f, 1};
        f.h->frames(5);
        EXPECT_EQ(s->holdsDrawnCopy(), rotation != 0) << rotation;
        EXPECT_TRUE(harness::near(f.h->pixel(100, 100), halfRed)) << rotation;
        s->setFrame(3);
        f.h->frames(1);
        EXPECT_TRUE(harness::near(f.h->pixel(100, 100), halfBlue)) << rotation;
    }
}

// A translucent picture standing at one alpha below 1 is blended straight from its texture
// where the replay draws onto the output itself. Where the replay leaves it to the renderer
// (here a clip set on it, which cuts nothing away), it is drawn from a copy with the alpha
// built in, not through the renderer's faded blend every frame; the pixels are the same.
TEST(Images, SteadyAlphaDrawnFromACopyWhereTheReplayLeavesItToTheRenderer) {
    for (const bool clipped : {false, true}) {
        Fixture f;
        harness::writeSolidPng(f.dir / "glass.png", 64, 32, {0.2f, 0.4f, 1, 0.8f});
        auto img = engine::Image::load(f.rt(), "glass.png", 128, 64);
        img->x = 240;
        img->y = 160;
        img->alpha = 0.5f;
        f.h->stage().insert(img);
        const SDL_Rect all{0, 0, 480, 320};
        if (clipped) SDL_RenderSetClipRect(f.rt().backend().renderer(), &all);
        f.h->frames(5);
        EXPECT_EQ(img->holdsDrawnCopy(), clipped) << clipped;
        // 0.8 * 0.5 of the colour over the black the frame is cleared to.
        EXPECT_TRUE(harness::near(f.h->pixel(240, 160), {0.08f, 0.16f, 0.4f, 1})) << clipped;
    }
}

// What an image makes only to draw faster (its masked copy, its copy at a steady alpha) can be
// let go, and comes back the same, from the pixels already decoded.
TEST(Images, CopiesLetGoComeBackTheSame) {
    Fixture f;
    auto masked = engine::Image::load(f.rt(), "sheet.png", 40, 20);
    masked->setMask(halfMask());
    masked->x = 100;
    masked->y = 100;
    harness::writeSolidPng(f.dir / "glass.png", 64, 32, {0.2f, 0.4f, 1, 0.7f});
    auto faded = engine::Image::load(f.rt(), "glass.png", 128, 64);
    faded->x = 300;
    faded->y = 200;
    faded->rotation = 30;  // translucent and turned: drawn from a faded copy
    faded->alpha = 0.4f;
    for (const auto& img : {masked, faded}) f.h->stage().insert(img);
    f.h->frames(3);
    const auto shown = f.h->frameHash();
    const std::size_t decodes = f.rt().images().decodeCount();
    for (const auto& img : {masked, faded}) {
        ASSERT_TRUE(img->holdsDrawnCopy());
        img->letGoOfDrawnCopies();
        EXPECT_FALSE(img->holdsDrawnCopy());
    }
    f.rt().requestRedraw();
    f.h->frames(3);
    EXPECT_EQ(f.h->frameHash(), shown);
    for (const auto& img : {masked, faded}) EXPECT_TRUE(img->holdsDrawnCopy());
    EXPECT_EQ(f.rt().images().decodeCount(), decodes) << "nothing decoded again";
}

TEST(Sprites, EventsSequencesAndReplay) {
    Fixture f;
    harness::writeSolidPng(f.dir / "strip.png", 30, 10, kRed);
    auto sheet = engine::ImageSheet::create(f.rt(), "strip.png", stripLayout());
    auto s = engine::Sprite::create(sheet, {{"eyes", {2, 1, 2}, 600, 1}, {"body", {3}, 0, 0}});
    f.h->stage().insert(s);
    std::vector<engine::SpritePhase> phases;
    auto c = s->addSpriteListener([&](const engine::SpriteEvent& e) { phases.push_back(e.phase); });
    EXPECT_EQ(s->sheetFrame(), 2);
    s->play();
    f.h->frames(20);
    using P = engine::SpritePhase;
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Next, P::Next, P::Ended}));
    EXPECT_EQ(s->sheetFrame(), 2);  // rests on the last frame
    s->play();                      // a finished sprite plays again from its start
    f.h->frames(7);
    EXPECT_EQ(s->sheetFrame(), 1);
    s->setSequence("body");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->sheetFrame(), 3);
    EXPECT_THROW(s->setSequence("nope"), std::invalid_argument);
    EXPECT_THROW((void)engine::Sprite::create(sheet, {{"bad", {4}, 0, 0}}), std::invalid_argument);
}

TEST(Sprites, RemovedSpriteStopsAdvancingAndDiesQuietly) {
    Fixture f;
    harness::writeSolidPng(f.dir / "strip.png", 30, 10, kRed);
    auto sheet = engine::ImageSheet::create(f.rt(), "strip.png", stripLayout());
    std::weak_ptr<engine::Sprite> watch;
    {
        auto s = engine::Sprite::create(sheet, {{"run", {1, 2, 3}, 100, 0}});
        watch = s;
        f.h->stage().insert(s);
        s->play();
        f.h->frames(3);
        s->removeSelf();
    }
    f.h->frames(3);
    EXPECT_TRUE(watch.expired());
}

// A mostly clear picture, 400 x 400: a frame of opaque lines, a translucent band and a few
// pixels of every alpha; the rest clear.
void writeOutlinePicture(const std::filesystem::path& file) {
    harness::writePng(file, 400, 400, [](int x, int y) -> engine::Color {
        if (x < 6 || y < 6 || x >= 394 || y >= 394) return {0.2f, 0.3f, 0.8f, 1};
        if (y >= 200 && y < 212) return {1, 0.5f, 0, 0.5f};
        if (x == y) return {x / 400.0f, 0.4f, 0.1f, (x % 17) / 16.0f};
        return {0, 0, 0, 0};
    });
}

// Shown one picture pixel to a window pixel, a mostly clear picture drawn from its texture is
// traded for its runs in the time frames leave, and draws the same from them at full alpha, faded
// and clipped at the window's edges. One drawn turned or stretched, an opaque one and one whose
// pixels are read (for a mask or a copy) keep their texture; one turned after the trade gets
// its texture back for good.
TEST(Images, AMostlyClearPictureShownPixelForPixelIsHeldAsItsRuns) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(engine::Image&)> place;
        bool traded;
    };
    auto atOddPixels = [](engine::Image& i) {
        i.x = 241;
        i.y = 163;
    };
    const Case cases[] = {
        {"pixel for pixel", "outline.png", atOddPixels, true},
        {"turned", "outline.png",
         [&](engine::Image& i) {
             atOddPixels(i);
             i.rotation = 17;
         },
         false},
        {"stretched", "outline.png",
         [&](engine::Image& i) {
             atOddPixels(i);
             i.setSize(300, 300);
         },
         false},
        {"opaque", "opaque.png", atOddPixels, false},
    };
    // The states it is drawn in once placed: as placed, faded, past the bottom right corner.
    const std::function<void(engine::Image&)> states[] = {
        [](engine::Image&) {},
        [](engine::Image& i) { i.alpha = 0.45f; },
        [](engine::Image& i) {
            i.alpha = 1;
            i.x = 430;
            i.y = 301;
        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same picture with its pixels read before its first draw: it keeps its texture.
        std::vector<std::uint64_t> expected;
        for (const bool pixelsRead : {true, false}) {
            Fixture f;
            writeOutlinePicture(f.dir / "outline.png");
            harness::writeSolidPng(f.dir / "opaque.png", 400, 400, kGreen);
            harness::writeSolidPng(f.dir / "under.png", 480, 320, {0.3f, 0.6f, 0.9f, 1});
            f.h->stage().insert(engine::Image::load(f.rt(), "under.png"));
            auto img = engine::Image::load(f.rt(), c.file);
            c.place(*img);
            if (pixelsRead) (void)img->data()->surface();
            f.h->stage().insert(img);
            for (std::size_t k = 0; k < std::size(states); ++k) {
                states[k](*img);
                f.h->frames(10);  // the first draws, the rest leave their time
                // A trade under way goes on a slice of rows a frame at the least.
                for (int guard = 0; guard < 200 && img->data()->hasTexture() &&
                                    img->data()->mayTradeTextureForRuns();
                     ++guard)
                    f.h->frames(1);
                if (pixelsRead) {
                    expected.push_back(f.h->frameHash());
                    EXPECT_TRUE(img->data()->hasTexture()) << k;
                    continue;
                }
                EXPECT_EQ(f.h->frameHash(), expected[k]) << "state " << k;
                EXPECT_EQ(img->data()->hasTexture(), !c.traded) << "state " << k;
                EXPECT_EQ(img->data()->drawnRuns() != nullptr, c.traded) << "state " << k;
            }
            if (pixelsRead || !c.traded) continue;
            img->rotation = 17;
            f.h->frames(1);
            img->rotation = 0;
            f.h->frames(10);
            EXPECT_TRUE(img->data()->hasTexture()) << "unpacked for the turned draw, and kept";
            EXPECT_EQ(img->data()->drawnRuns(), nullptr);
        }
    }
}

// A trade packs in the time the frames lend, never past it: none starts once that time is gone,
// and with little time lent the pack goes on over several frames' worth of it before the picture
// is held as its runs. A busy picture, whose runs would be too big to draw from, keeps its
// texture however long it is given.
TEST(Images, ATradeIsPackedOnlyInTheTimeLent) {
    using Clock = std::chrono::steady_clock;
    struct Case {
        const char* what;
        bool busy;
    };
    for (const Case c : {Case{"mostly clear", false}, Case{"busy", true}}) {
        SCOPED_TRACE(c.what);
        Fixture f;
        if (c.busy)
            harness::writePng(f.dir / "picture.png", 400, 400, [](int x, int y) {
                return engine::Color{float((x * 7 + y) % 13) / 12, 0.4f, 0.2f, 0.5f};
            });
        else
            writeOutlinePicture(f.dir / "picture.png");
        auto img = engine::Image::load(f.rt(), "picture.png");
        img->x = 241;
        img->y = 163;
        f.h->stage().insert(img);
        engine::ImageCache& cache = f.rt().images();
        cache.holdDecodeAhead(true);  // the frame draws it, but leaves its time unused
        f.h->frames(1);
        cache.holdDecodeAhead(false);
        ASSERT_TRUE(img->data()->hasTexture());

        // No time lent: a slice of rows at the least, and no more.
        const auto spent = [] { return Clock::now() - std::chrono::milliseconds(1); };
        EXPECT_TRUE(cache.decodeNextAhead(spent()));
        EXPECT_TRUE(img->data()->hasTexture()) << "not packed in one go";

        if (c.busy) {
            while (cache.decodeNextAhead(Clock::now() + std::chrono::seconds(1))) {
            }
            EXPECT_TRUE(img->data()->hasTexture());
            EXPECT_EQ(img->data()->drawnRuns(), nullptr);
            EXPECT_FALSE(img->data()->mayTradeTextureForRuns()) << "tried once";
            continue;
        }
        int calls = 1;
        while (img->data()->hasTexture() && calls < 1000) {
            (void)cache.decodeNextAhead(spent());
            ++calls;
        }
        EXPECT_FALSE(img->data()->hasTexture());
        EXPECT_NE(img->data()->drawnRuns(), nullptr);
        EXPECT_LE(calls, 400) << "a row at least each time";
    }
}

}  // namespace
