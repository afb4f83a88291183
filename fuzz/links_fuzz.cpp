// Arbitrary links files: parsing never crashes, and whatever it returns for
// any flavour is either empty or an address that may be opened.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/quiet_faults.h"
#include "game/shell/flavour.h"
#include "game/shell/links.h"

namespace {

void expectOpenableOrEmpty(const std::string& url) {
    if (!url.empty() && !shell::isOpenableLink(url)) {
        std::fprintf(stderr, "links fuzz: returned an address that may not be opened: %s\n",
                     url.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quietFaults();
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    (void)shell::isOpenableLink(json);
    for (const auto& row : shell::kFlavours) {
        const auto links = shell::parseLinks(json, row.flavour);
        if (!links) continue;
        for (const auto* url :
             {&links->rate, &links->moreApps, &links->banner, &links->website, &links->illustrator})
            expectOpenableOrEmpty(*url);
    }
    return 0;
}
