// The parsers report damaged input on the fault channel; a fuzz run feeds
// nothing but damaged input, so the reports are swallowed once per process.
#pragma once

#include <string_view>

#include "game/shell/log.h"

inline void quietFaults() {
    static const bool done = [] {
        shell::setFaultSink([](std::string_view, std::string_view) {});
        return true;
    }();
    (void)done;
}
