/*
 * Writes tagged lines to stderr, debug lines only while gDebug is on, and hands faults to gSink
 * instead when one is set.
 */
#include "game/shell/log.h"

#include <cstdio>
#include <string>

namespace shell {
namespace {
bool gDebug = false;
FaultSink gSink;
}  // namespace

void setDebugLogging(bool on) {
    gDebug = on;
}
bool debugLogging() {
    return gDebug;
}

void logDebug(std::string_view tag, std::string_view message) {
    if (!gDebug) return;
    // A string_view need not end in a null, so the lengths are passed through %.*s.
    std::fprintf(stderr, "[pellimore:%.*s] %.*s\n", int(tag.size()), tag.data(),
                 int(message.size()), message.data());
}

void logFault(std::string_view tag, std::string_view message) {
    if (gSink) {
        gSink(tag, message);
        return;
    }
    std::fprintf(stderr, "[pellimore:%.*s] fault: %.*s\n", int(tag.size()), tag.data(),
                 int(message.size()), message.data());
}

FaultSink setFaultSink(FaultSink sink) {
    // The old sink is returned so that a caller can put it back afterwards.
    FaultSink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

}  // namespace shell
