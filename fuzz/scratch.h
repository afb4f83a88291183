// What every fuzz target over stored files needs: a folder of its own for the
// files it writes, and a way to stop at a broken promise, saying which.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder per target and process, made once.
inline std::filesystem::path scratchFolder(const std::string& target) {
    auto dir = std::filesystem::temp_directory_path() /
               ("pellimore-fuzz-" + target + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Empties the folder of what the last input left.
inline void clearFolder(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
}

[[noreturn]] inline void brokenPromise(const char* target, const char* what) {
    std::fprintf(stderr, "%s fuzz: %s\n", target, what);
    std::abort();
}
