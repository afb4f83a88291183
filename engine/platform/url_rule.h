// The one rule of which links the app may hand to the platform: the web over TLS and the app
// stores' own schemes. Plain text work, no platform calls, so parsers can share it.
#pragma once

#include <string_view>

namespace engine::platform {

// True for "https://host..." and the store schemes ("market:", "samsungapps:", "zune:",
// "amzn:"); the scheme's case does not matter. No spaces or control characters anywhere.
bool isAllowedUrl(std::string_view url);

}  // namespace engine::platform
