// Work shared out among a few worker threads, all joined before the owner goes on: the game
// runs on one thread, and whatever it hands out must be done before it returns.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace engine {

// Work items 0 .. count - 1, taken in turn by up to `threads` - 1 worker threads that start at
// once and, from finish() on, by this thread too. finish() returns, as the destructor does, once
// every item is done and every worker joined; meanwhile this thread is free for other work.
class SideBySide {
  public:
    SideBySide(std::size_t count, std::function<void(std::size_t)> work, std::size_t threads = 8)
        : count_(count), work_(std::move(work)) {
        threads = std::min<std::size_t>(
            {count, std::max(1u, std::thread::hardware_concurrency()), threads});
        for (std::size_t t = 1; t < threads; ++t) pool_.emplace_back([this] { run(); });
    }
    ~SideBySide() { finish(); }
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;
    void finish() {
        run();
        pool_.clear();  // joins
    }

  private:
    void run() {
        for (std::size_t i; (i = next_.fetch_add(1)) < count_;) work_(i);
    }
    std::size_t count_;
    std::function<void(std::size_t)> work_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::jthread> pool_;  // last: joined before the rest goes
};

}  // namespace engine
