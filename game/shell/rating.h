// The rating request: launches are counted in "rating.data" and the third one asks the user to
// rate the app. The decision is pure (ratingDecision) so every state can be tested on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/shell/flavour.h"

namespace shell {

inline constexpr std::string_view kRatingFile = "rating.data";

enum class RatingPrompt {
    none,          // nothing is shown this launch
    alert,         // our own alert with the three buttons
    reviewPrompt,  // the store's own review prompt (iOS 10.3 and later)
};

struct RatingDecision {
    bool create = false;               // the file could not be read: create it holding "0"
    std::optional<std::string> write;  // then the file's new content, if it changes
    RatingPrompt prompt = RatingPrompt::none;
    bool damaged = false;  // the file held something other than a known state
};

// The first four characters of a version text read as a number; 0 when they are not one
// ("9.3.5" -> 0, "10.3.1" -> 10.3, "" -> 0).
double leadingVersion(std::string_view version);

// What this launch does, given the file's content (nullopt: it could not be read).
RatingDecision ratingDecision(std::optional<std::string_view> content, Flavour flavour,
                              std::string_view platformName, std::string_view platformVersion);

// The alert's buttons, in order; the callback of the alert gets their 1-based index.
enum class RatingButton { rate = 1, remindLater = 2, noThanks = 3 };

class App;
// Runs the request for this launch: reads and writes the file, shows the alert when it is time.
void runRatingRequest(App& app);

// What the file holds after a button (nullopt for a dismissal without a button).
std::optional<std::string> ratingAfterButton(int buttonIndex);

}  // namespace shell
