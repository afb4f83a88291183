// Scoped listener handles. A Connection disconnects its listener when it is
// dropped, so a scene that keeps its handles cannot leave a listener behind.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class [[nodiscard]] Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    // Removes the listener now. Safe to call twice, and after the source died.
    void disconnect() {
        if (auto fn = std::exchange(disconnect_, {})) fn();
    }
    // Gives up the handle: the listener stays for as long as its source lives.
    void release() { disconnect_ = {}; }
    bool connected() const { return static_cast<bool>(disconnect_); }

  private:
    std::function<void()> disconnect_;
};

}  // namespace engine
