// Feeds arbitrary bytes to a key-value box as its stored file, then checks the
// promises the game relies on: loading never crashes, a box the game has
// filled with its defaults saves, and what it saved loads back unchanged and
// undamaged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/box.h"
#include "fuzz/scratch.h"

namespace {

using engine::storage::Box;
using engine::storage::Value;

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = scratchFolder("box");
    return dir;
}

// The keys the game keeps in its settings box, with their start-up defaults.
const std::pair<const char*, Value> kDefaults[] = {
    {"starcount", 0},      {"puzzleplace", 100}, {"pickedad", 0},   {"adsactive3", true},
    {"numberofpieces", 9}, {"backhelp", true},   {"outline", true}, {"margin", 40},
};

[[noreturn]] void fail(const char* what) {
    brokenPromise("box", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Clear the last run's file and any damaged copies it left beside it.
    clearFolder(folder());
    const auto file = folder() / "settings.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    auto quiet = [](const std::string&) {};
    Box box("settings", file, quiet);
    for (const auto& [key, value] : kDefaults) box.storeIfAbsent(key, value);
    for (const auto& [key, value] : kDefaults) {
        auto held = box.retrieve(key);
        if (!held || held->type() != value.type()) fail("a default did not take");
    }
    if (!box.save()) fail("saving a filled box failed");

    Box again("settings", file, quiet);
    if (!again.keptAside().empty()) fail("the box's own save loaded back as damaged");
    for (const auto& [key, value] : kDefaults) {
        auto before = box.retrieve(key);
        auto after = again.retrieve(key);
        if (!after || after->type() != before->type()) fail("a saved key came back changed");
        if (before->isNumber() && before->number() != after->number()) fail("a number changed");
        if (before->isBoolean() && before->boolean() != after->boolean()) fail("a flag changed");
    }
    return 0;
}
