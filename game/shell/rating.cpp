/*
 * Decides what a launch does about the rating request without touching the file itself. The state
 * runs "0", "1", "2" over three launches, and "10" means never ask again. ratingDecision gives the
 * next state or a prompt, and ratingAfterButton gives the state that follows the user's answer.
 */
#include "game/shell/rating.h"

#include <cctype>
#include <charconv>

namespace shell {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

double leadingVersion(std::string_view version) {
    // Four characters hold "10.3" of "10.3.1", but "9.3.5" leaves "9.3.", whose two dots make it
    // 0.
    std::string_view head = trim(version.substr(0, 4));
    if (head.empty()) return 0;
    int dots = 0;
    for (char c : head) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
    }
    if (dots > 1 || head == ".") return 0;
    // "10." reads as 10, ".5" as 0.5.
    std::string text(head);
    if (text.back() == '.') text.pop_back();
    if (text.front() == '.') text.insert(text.begin(), '0');
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

RatingDecision ratingDecision(std::optional<std::string_view> content, Flavour flavour,
                              std::string_view platformName, std::string_view platformVersion) {
    RatingDecision d;
    std::string_view state = "0";
    if (!content)
        d.create = true;
    else
        state = trim(*content);
    // "10" matches no branch below, so nothing is counted or asked and odd content is not
    // reported; a missing file is still marked for creation.
    if (!traits(flavour).asksForRating) state = "10";

    if (state == "0")
        d.write = "1";
    else if (state == "1")
        d.write = "2";
    else if (state == "2") {
        // from_chars rounds "10.3" to the same double as the literal, so version 10.3 itself
        // passes.
        if (platformName == "iOS" && leadingVersion(platformVersion) >= 10.3) {
            d.write = "10";
            d.prompt = RatingPrompt::reviewPrompt;
        } else {
            // No write here: the file keeps "2" until a button is pressed, so a dismissed alert
            // returns at the next launch.
            d.prompt = RatingPrompt::alert;
        }
    } else if (state != "10") {
        // Unknown content: asking could pester someone who already said no, so stay quiet.
        d.damaged = true;
    }
    return d;
}

std::optional<std::string> ratingAfterButton(int buttonIndex) {
    switch (static_cast<RatingButton>(buttonIndex)) {
        case RatingButton::rate:
            return "10";
        case RatingButton::remindLater:
            // Restarts the count: the next two launches write "1" and "2", and the one after asks
            // again.
            return "0";
        case RatingButton::noThanks:
            return "10";
    }
    return std::nullopt;
}

}  // namespace shell
