// Arbitrary bytes as the stored "settings.json", put through the game's own
// start-up writes. The promises: loading never crashes; a file larger than the
// size limit counts as damaged and leaves the defaults; a key the file holds
// soundly (of its default's type and usable) survives whatever its neighbours
// hold; the damaged file is set aside at most once; every setting ends usable;
// and what is saved loads back clean.
// An input whose first byte is 0xff is padded with spaces to the limit, or one
// byte past it when its second byte is odd, so both sides of the limit are tried.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/atomic_file.h"
#include "engine/storage/box.h"
#include "fuzz/quiet_faults.h"
#include "fuzz/scratch.h"
#include "game/shell/settings.h"

namespace {

using engine::storage::Box;
using engine::storage::kStoredFileLimit;

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = scratchFolder("settings");
    return dir;
}

[[noreturn]] void fail(const char* what) {
    brokenPromise("settings", what);
}

// The keys whose stored value start-up keeps when it is sound, and what sound means.
struct Kept {
    const char* key;
    bool boolean;
    bool (*usable)(double);
};
const Kept kKept[] = {
    {"numberofpieces", false, [](double v) { return shell::isPieceCount(v); }},
    {"backhelp", true, nullptr},
    {"outline", true, nullptr},
    {"adsactive3", true, nullptr},
    {"margin", false, [](double v) { return std::isfinite(v) && v > 0; }},
    {"starcount", false, [](double v) { return std::isfinite(v); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quietFaults();
    std::string content(reinterpret_cast<const char*>(data), size);
    if (size >= 2 && data[0] == 0xff) {
        content = content.substr(2);
        const std::size_t target = kStoredFileLimit + (data[1] & 1);
        if (content.size() < target) content.append(target - content.size(), ' ');
    }
    clearFolder(folder());
    const auto file = folder() / "settings.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }

    auto quiet = [](const std::string&) {};
    Box box("settings", file, quiet);
    shell::writeSettingsDefaults(box);

    // Every setting the game reads is there and usable.
    for (const Kept& k : kKept) {
        auto held = box.retrieve(k.key);
        if (!held || held->isBoolean() != k.boolean)
            fail("a setting is missing or of a wrong kind");
        if (!k.boolean && !k.usable(held->number())) fail("a setting holds an unusable number");
    }
    if (box.number("puzzleplace") != shell::kPuzzlePlaceAtLaunch) fail("puzzleplace not reset");
    if (!box.retrieve("pickedad") || !box.retrieve("pickedad")->isNumber())
        fail("pickedad is not a number");

    // Sound keys of a readable file survive, whatever else it holds.
    const bool tooLarge = content.size() > kStoredFileLimit;
    const auto parsed = nlohmann::json::parse(content, nullptr, false);
    if (!tooLarge && !parsed.is_discarded() && parsed.is_object()) {
        for (const Kept& k : kKept) {
            auto it = parsed.find(k.key);
            if (it == parsed.end()) continue;
            if (k.boolean && it->is_boolean() && box.boolean(k.key) != it->get<bool>())
                fail("a sound switch was lost");
            if (!k.boolean && it->is_number() && k.usable(it->get<double>()) &&
                box.number(k.key) != it->get<double>())
                fail("a sound number was lost");
        }
    }
    if (tooLarge && box.number("numberofpieces") != shell::kDefaultPieces)
        fail("a file past the limit was read");

    // Set aside at most once, and a file past the limit always.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (entry.path().filename().string().rfind("settings.damaged", 0) == 0) ++aside;
    if (aside > 1) fail("the damaged file was set aside more than once");
    if (tooLarge && aside != 1) fail("a file past the limit was not set aside");

    Box again("settings", file, quiet);
    if (!again.keptAside().empty()) fail("the box's own save loaded back as damaged");
    for (const Kept& k : kKept) {
        auto before = box.retrieve(k.key);
        auto after = again.retrieve(k.key);
        if (!after || !(*after == *before)) fail("a saved setting came back changed");
    }
    return 0;
}
