// The rating request as the hand-over runs it: reads and writes "rating.data" and shows the
// alert in the user's language.
#include <string>

#include "engine/storage/storage.h"
#include "game/shell/app.h"
#include "game/shell/log.h"
#include "game/shell/rating.h"

namespace shell {
namespace {

void writeRating(App& app, const std::string& state) {
    // Without a data folder nothing is written; the storage said so once.
    if (!app.storage().persists()) return;
    auto result = app.storage().writeText(kRatingFile, state);
    if (!result.ok)
        logFault("rating",
                 "could not write " + std::string(kRatingFile) + ": " + result.error + "; skipped");
}

}  // namespace

void runRatingRequest(App& app) {
    auto file = app.storage().readText(kRatingFile);
    if (file.tooLarge) {
        // Far too big to be a launch count: junk, left alone like any other.
        logFault("rating", file.error + "; the rating request stays off");
        return;
    }
    if (!file) logDebug("rating", "no readable " + std::string(kRatingFile) + ": " + file.error);
    const auto& device = app.system().deviceInfo();
    const RatingDecision decision =
        ratingDecision(file.text ? std::optional<std::string_view>(*file.text) : std::nullopt,
                       app.flavour, device.platformName, device.platformVersion);
    if (decision.damaged)
        logFault("rating", std::string(kRatingFile) + " holds '" +
                               engine::storage::quotedPrefix(*file.text) +
                               "', not a launch count; the rating request stays off");
    // An unreadable file is first created holding "0", then moved on.
    if (decision.create) writeRating(app, "0");
    if (decision.write) writeRating(app, *decision.write);

    switch (decision.prompt) {
        case RatingPrompt::none:
            break;
        case RatingPrompt::reviewPrompt:
            // The store's own review prompt exists only on iOS, which this build never runs on.
            logDebug("rating", "the store's review prompt would show here");
            break;
        case RatingPrompt::alert:
            app.showAlert(
                std::string(app.tr("Enjoying Pellimore Puzzles?")),
                std::string(app.tr("Please support us and encourage continued updates "
                                   "by rating it on the app store")),
                {std::string(app.tr("Rate This App")), std::string(app.tr("Remind Me Later")),
                 std::string(app.tr("No, Thanks"))},
                [&app](int button) {
                    if (auto state = ratingAfterButton(button)) writeRating(app, *state);
                    if (button == int(RatingButton::rate) && !app.links.rate.empty())
                        app.openLink(app.links.rate);
                });
            break;
    }
}

}  // namespace shell
