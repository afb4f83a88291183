// Arbitrary "rating.data" contents and platform versions: the launch decision
// never crashes, only ever writes one of the four known states, and asks at
// most once per launch.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/quiet_faults.h"
#include "game/shell/flavour.h"
#include "game/shell/rating.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "rating fuzz: %s\n", what);
    std::abort();
}

bool isKnownState(std::string_view s) {
    return s == "0" || s == "1" || s == "2" || s == "10";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quietFaults();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is the file's content, the rest the platform's version text.
    const auto split = input.find('\n');
    const auto content = input.substr(0, split);
    const auto version =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    const double leading = shell::leadingVersion(version);
    if (!(leading >= 0 && leading <= 9999))
        fail("a version read outside what four characters hold");

    for (const auto& row : shell::kFlavours) {
        for (std::string_view platform : {"iOS", "Android", "Linux"}) {
            const auto d = shell::ratingDecision(content, row.flavour, platform, version);
            if (d.write && !isKnownState(*d.write)) fail("wrote an unknown state");
            if (!row.asksForRating && d.prompt != shell::RatingPrompt::none)
                fail("asked in a flavour that never asks");
            if (d.prompt == shell::RatingPrompt::reviewPrompt && platform != "iOS")
                fail("review prompt off iOS");
            if (d.damaged && (d.write || d.prompt != shell::RatingPrompt::none))
                fail("acted on a damaged state");
        }
    }
    return 0;
}
