// The game's diagnostic channels. Chatty progress lines (`logDebug`) are off for the whole run
// unless PELLIMORE_DEBUG is set; faults (`logFault`: damaged files, bad settings, failing scenes)
// always reach stderr, tagged by subsystem, so silencing the chatter never hides a real problem.
#pragma once

#include <functional>
#include <string_view>

namespace shell {

void logDebug(std::string_view tag, std::string_view message);
void logFault(std::string_view tag, std::string_view message);

// Switches the chatty channel on or off (start-up switches it off unless PELLIMORE_DEBUG is set).
void setDebugLogging(bool on);
bool debugLogging();

// Tests capture faults through this sink; it replaces stderr while set. Returns the previous one.
using FaultSink = std::function<void(std::string_view tag, std::string_view message)>;
FaultSink setFaultSink(FaultSink sink);

}  // namespace shell
