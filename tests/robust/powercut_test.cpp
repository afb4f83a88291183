// Power cut while saving: a child process saves the settings box over and
// over, alternating between two versions, and is killed with SIGKILL at a
// random moment. Whatever moment the cut comes, the file left behind must load
// as the old or the new version, never as a damaged one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/storage/box.h"

namespace {

using engine::storage::Box;

// Two versions that differ in every key, so a mix of both would show.
void writeVersion(Box& box, int version) {
    box.store("numberofpieces", version == 0 ? 9 : 24);
    box.store("backhelp", version == 0);
    box.store("outline", version != 0);
    box.store("puzzleplace", version == 0 ? 100.0 : -1234.5);
    // A long text makes each write span many blocks, widening the window for a cut.
    box.store("padding", std::string(version == 0 ? 20000 : 30000, version == 0 ? 'a' : 'b'));
}

int versionOf(const Box& box) {
    for (int v = 0; v < 2; ++v) {
        if (box.number("numberofpieces") == (v == 0 ? 9 : 24) &&
            box.boolean("backhelp") == (v == 0) && box.boolean("outline") == (v != 0) &&
            box.number("puzzleplace") == (v == 0 ? 100.0 : -1234.5) &&
            box.text("padding") == std::string(v == 0 ? 20000 : 30000, v == 0 ? 'a' : 'b'))
            return v;
    }
    return -1;
}

TEST(PowerCut, SettingsBoxIsAlwaysTheOldOrTheNewVersion) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pellimore-powercut-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.json";
    auto quiet = [](const std::string&) {};
    {
        Box first("settings", file, quiet);
        writeVersion(first, 0);
        ASSERT_TRUE(first.save());
    }

    std::mt19937 rng(20270101);
    std::uniform_int_distribution<int> cutAfterMicros(0, 4000);
    int seen[2] = {0, 0};
    constexpr int kRuns = 300;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Box box("settings", file, quiet);
            for (int version = 1;; version ^= 1) {
                writeVersion(box, version);
                box.save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(cutAfterMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        std::string report;
        Box after("settings", file, [&](const std::string& m) { report += m; });
        ASSERT_TRUE(after.keptAside().empty()) << "run " << run << ": " << report;
        const int version = versionOf(after);
        ASSERT_NE(version, -1) << "run " << run << ": the file holds a mix of two versions";
        ++seen[version];
    }
    // Both versions turn up, so the cuts really fell during saves.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
