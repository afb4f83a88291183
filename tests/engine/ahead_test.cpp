// What is decoded ahead for a scene not built yet: masks in frames that draw nothing, and
// pictures packed for the run before anything loads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/image_cache.h"
#include "engine/display/mask.h"
#include "engine/display/masks_ahead.h"
#include "engine/display/prepare.h"
#include "support/harness.h"

namespace {

// Masks of a few slices of rows each, with grey, clear and half-clear pixels (coverage is
// luminance times alpha), and a tall picture that is mostly clear with coloured bands.
struct Files {
    harness::TempDir dir;
    Files() {
        harness::writePng(dir / "m1.png", 30, 90, [](int x, int y) {
            return engine::Color{x / 29.f, y / 89.f, 0.5f, (x + y) % 3 ? 1.f : 0.4f};
        });
        harness::writePng(dir / "m2.png", 12, 150, [](int x, int y) {
            return y < 40 ? engine::Color{0, 0, 0, 0} : engine::Color{1, 1, 1, x < 6 ? 1.f : 0.5f};
        });
        harness::writePng(dir / "tall.png", 24, 100, [](int x, int y) {
            if (y % 10 == 3 || x == y % 24) return engine::Color{x / 23.f, y / 99.f, 0.5f, 0.8f};
            return engine::Color{0, 0, 0, 0};
        });
    }
    std::unique_ptr<harness::Harness> harness() const {
        auto o = harness::headlessOptions();
        o.assetPaths = {dir.path()};
        o.readAssetEnv = false;
        return std::make_unique<harness::Harness>(o);
    }
};

// Frames with nothing new to draw until the masks queued ahead are done (at most `limit`).
int standUntilMasksDone(harness::Harness& h, int limit = 100) {
    int frames = 0;
    while (engine::masksAheadPending(h.rt()) > 0 && frames < limit) {
        h.frames(1);
        ++frames;
    }
    return frames;
}

TEST(MasksAhead, DecodedInIdleFramesAsLoadingThemWouldAndLoadedFromTheCache) {
    const Files files;
    auto reference = files.harness();
    const auto expected = engine::Mask::loadAll(reference->rt(), {"m1.png", "m2.png"});

    auto h = files.harness();
    auto& cache = h->rt().images();
    engine::decodeMasksAhead(h->rt(), {"m1.png", "missing.png", "m2.png", "m1.png"});
    EXPECT_EQ(engine::masksAheadPending(h->rt()), 3u) << "a file queued twice is one";
    EXPECT_EQ(cache.maskCount(), 0u) << "nothing is decoded before a frame";
    standUntilMasksDone(*h);
    ASSERT_EQ(engine::masksAheadPending(h->rt()), 0u);
    EXPECT_EQ(cache.maskCount(), 2u) << "the missing file is passed over";

    const std::vector<std::string> names = {"m1.png", "m2.png"};
    const auto masks = engine::Mask::loadAll(h->rt(), names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(masks[i], cache.cachedMask(names[i])) << names[i] << ": not decoded again";
        ASSERT_EQ(masks[i]->width(), expected[i]->width()) << names[i];
        ASSERT_EQ(masks[i]->height(), expected[i]->height()) << names[i];
        for (int y = 0; y < masks[i]->height(); ++y)
            for (int x = 0; x < masks[i]->width(); ++x)
                ASSERT_EQ(masks[i]->coverage(x, y), expected[i]->coverage(x, y))
                    << names[i] << " at " << x << ", " << y;
    }
    // Where the mask is wanted, the missing file is reported as before.
    EXPECT_THROW((void)engine::Mask::loadAll(h->rt(), {"missing.png"}), engine::AssetError);
}

TEST(MasksAhead, AMaskLoadedBeforeItsTurnIsKeptAsLoaded) {
    const Files files;
    auto h = files.harness();
    engine::decodeMasksAhead(h->rt(), {"m1.png", "m2.png"});
    const auto loaded = engine::Mask::load(h->rt(), "m2.png");
    standUntilMasksDone(*h);
    EXPECT_EQ(engine::masksAheadPending(h->rt()), 0u);
    EXPECT_EQ(h->rt().images().cachedMask("m2.png"), loaded)
        << "the images set with it and the cache share one mask";
    EXPECT_NE(h->rt().images().cachedMask("m1.png"), nullptr);
}

// A picture packed ahead with no user: its first load gets the runs, and it is shown (drawn
// straight away, or made ready side by side first) with the pixels of a decode, from that one
// decode ahead.
TEST(PackAhead, TheFirstLoadUnpacksWhatWasDecodedAhead) {
    const Files files;
    auto reference = files.harness();
    auto straight = engine::Image::load(reference->rt(), "tall.png");
    straight->setSize(48, 200);
    straight->x = 60;
    straight->y = 110;
    reference->stage().insert(straight);
    reference->frames(1);

    for (const bool prepared : {false, true}) {
        auto h = files.harness();
        auto& cache = h->rt().images();
        cache.packAhead("tall.png");
        cache.packAhead("tall.png");
        cache.packAhead("missing.png");  // left for a load to report
        EXPECT_EQ(cache.aheadCount(), 1u);
        EXPECT_EQ(cache.liveCount(), 1u) << "held while it is decoded";
        for (int i = 0; i < 100 && cache.aheadCount() > 0; ++i) h->frames(1);
        EXPECT_EQ(cache.decodeCount(), 1u);
        EXPECT_EQ(cache.liveCount(), 0u) << "only the runs are kept";

        auto img = engine::Image::load(h->rt(), "tall.png");
        EXPECT_TRUE(img->data()->holdsPacked()) << prepared;
        img->setSize(48, 200);
        img->x = 60;
        img->y = 110;
        h->stage().insert(img);
        if (prepared) {
            engine::prepareToDraw(h->stage());
            EXPECT_TRUE(img->data()->hasTexture());
            EXPECT_FALSE(img->data()->holdsPacked());
        }
        h->frames(1);
        EXPECT_EQ(h->frameHash(), reference->frameHash()) << prepared;
        EXPECT_EQ(cache.decodeCount(), 1u) << prepared << ": unpacked, not decoded again";
        EXPECT_THROW((void)engine::Image::load(h->rt(), "missing.png"), engine::AssetError);
    }
}

}  // namespace
