// The game's own program as it ships (linked as it is installed, its font module beside it), not
// the harness: started headless on a fresh data folder, ended as the system ends a program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first file of that name anywhere under `folder`: where the platform puts the app's own
// folder inside the data folder is the platform's business.
std::optional<fs::path> findFile(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() == name) return it->path();
    return std::nullopt;
}

// This process's environment with the game's and SDL's own switches set as a user's machine
// without a display has them: dummy drivers, the chatty channel off, nothing redirected.
std::vector<std::string> childEnvironment(const fs::path& dataHome) {
    const std::vector<std::string_view> dropped = {
        "SDL_VIDEODRIVER=",  "SDL_AUDIODRIVER=",    "XDG_DATA_HOME=",        "PELLIMORE_DEBUG=",
        "PELLIMORE_ASSETS=", "PELLIMORE_RENDERER=", "PELLIMORE_SCREENSHOTS="};
    constexpr std::string_view kLeakOptions = "LSAN_OPTIONS=";
    std::vector<std::string> env;
    std::string leakOptions;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry = *e;
        bool keep = true;
        for (std::string_view d : dropped) keep = keep && !entry.starts_with(d);
        if (entry.starts_with(kLeakOptions))
            leakOptions = std::string(entry.substr(kLeakOptions.size())) + ":";
        else if (keep)
            env.emplace_back(entry);
    }
    // A sanitizer build's leak check lists the suppressions it used, which is no failure.
    env.push_back(std::string(kLeakOptions) + leakOptions + "print_suppressions=0");
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("XDG_DATA_HOME=" + dataHome.string());
    return env;
}

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "pellimore-shipped-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path = made;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// A first launch writes "rating.data" holding "1" in its hand-over to the title, which makes the
// title in that same frame; a quit asked for after it is seen from the next frame on. The test
// waits for that file however long it takes (only a hang, minutes long, fails it), lets the title
// run on briefly (on a slow machine the cross-fade may still be under way, which must end as
// cleanly), then sends SIGTERM, as a session's end or `kill` does.
TEST(ShippedProgram, ReachesItsTitleOnAFreshDataFolderAndEndsCleanlyOnSigterm) {
    TempFolder temp;
    ASSERT_FALSE(temp.path.empty());
    const fs::path dataHome = temp.path / "data", err = temp.path / "err";
    fs::create_directories(dataHome);

    std::vector<std::string> env = childEnvironment(dataHome);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = PELLIMORE_GAME_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // SDL turns SIGTERM into a quit only where its action is the default one.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, term;
    sigemptyset(&none);
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &term);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, &attr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    ASSERT_EQ(spawned, 0) << program;

    // Waits for `done` or the program's end, polling; false (the program killed) only when it
    // hangs: a bound a machine however slow never meets, since all of this takes seconds.
    int status = 0;
    bool ended = false;
    auto waitUntil = [&](auto done) {
        const auto hang = std::chrono::steady_clock::now() + std::chrono::minutes(15);
        while (!(ended = ::waitpid(pid, &status, WNOHANG) == pid) && !done()) {
            if (std::chrono::steady_clock::now() > hang) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    };
    ASSERT_TRUE(waitUntil([&] {
        const auto rating = findFile(dataHome, "rating.data");
        return rating && readAll(*rating) == "1";
    })) << "no hand-over to the title in 15 minutes";
    ASSERT_FALSE(ended) << "it ended before its hand-over to the title:\n" << readAll(err);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(waitUntil([] { return false; })) << "still running 15 minutes after SIGTERM";

    EXPECT_TRUE(WIFEXITED(status))
        << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // With its chatty channel off, the game writes to stderr only to report a fault; so do the
    // sanitizers of a sanitizer build.
    EXPECT_EQ(readAll(err), "");
    const auto rating = findFile(dataHome, "rating.data");
    ASSERT_TRUE(rating.has_value());
    EXPECT_EQ(readAll(*rating), "1") << "left as the first launch wrote it";
}

}  // namespace
