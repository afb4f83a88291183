// The content configuration and the engine agree on the screen, the frame rate and the image
// variants.
#include "game/shell/content.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/display/display.h"

namespace {

TEST(Content, LandscapeScreenAtThirtyFrames) {
    EXPECT_FLOAT_EQ(shell::kContent.width(), 480);
    EXPECT_FLOAT_EQ(shell::kContent.height(), 320);
    EXPECT_DOUBLE_EQ(engine::kFrameRate, shell::kContent.framesPerSecond);
    const auto o = shell::contentRuntimeOptions(engine::BackendKind::Headless, 1024, 768);
    EXPECT_FLOAT_EQ(o.contentWidth, 480);
    EXPECT_FLOAT_EQ(o.contentHeight, 320);
}

TEST(Content, ImageSuffixesSwitchAtTheirThresholds) {
    for (const auto& s : shell::kContent.imageSuffixes) {
        EXPECT_EQ(engine::imageSuffixFor(s.fromScale), s.suffix);
        EXPECT_NE(engine::imageSuffixFor(s.fromScale - 0.01), s.suffix);
    }
    EXPECT_STREQ(engine::imageSuffixFor(1.0), "");
}

}  // namespace
