// An ordered list of callbacks that may be added to and removed from while it
// is being dispatched. Removal during dispatch only marks the entry; the list
// is compacted once the outermost dispatch returns. No allocation per dispatch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/connection.h"

namespace engine {

template <class Signature>
class ListenerList {
  public:
    using Fn = std::function<Signature>;

    ListenerList() : state_(std::make_shared<State>()) {}

    // Adds `fn` after every present listener. Listeners added during a dispatch
    // run from the next dispatch on.
    Connection add(Fn fn) {
        const std::uint64_t id = ++state_->nextId;
        state_->entries.push_back({id, std::make_shared<Fn>(std::move(fn))});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto s = weak.lock()) State::remove(*s, id);
        });
    }

    void clear() {
        for (auto& e : state_->entries) e.fn = nullptr;
        state_->dirty = true;
        compact();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (auto& e : state_->entries) n += e.fn ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

    // Calls `visit(fn)` for each live listener in insertion order (or reverse);
    // stops early when `visit` returns true. Returns whether it stopped early.
    template <class Visit>
    bool forEach(Visit&& visit, bool reverse = false) {
        auto keep = state_;  // a listener may destroy the list's owner
        State& s = *keep;
        ++s.depth;
        const std::size_t n = s.entries.size();
        bool stopped = false;
        for (std::size_t k = 0; k < n && !stopped; ++k) {
            const std::size_t i = reverse ? n - 1 - k : k;
            if (i >= s.entries.size() || !s.entries[i].fn) continue;
            // Hold a reference so that removing itself during the call stays safe
            // (a shared_ptr copy: no allocation per call).
            std::shared_ptr<Fn> fn = s.entries[i].fn;
            stopped = visit(*fn);
        }
        --s.depth;
        if (s.depth == 0 && s.dirty) State::compactState(s);
        return stopped;
    }

  private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Fn> fn;
    };
    struct State {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        int depth = 0;
        bool dirty = false;
        static void remove(State& s, std::uint64_t id) {
            for (auto& e : s.entries)
                if (e.id == id) e.fn = nullptr;
            s.dirty = true;
            if (s.depth == 0) compactState(s);
        }
        static void compactState(State& s) {
            std::erase_if(s.entries, [](const Entry& e) { return !e.fn; });
            s.dirty = false;
        }
    };
    void compact() {
        if (state_->depth == 0) State::compactState(*state_);
    }
    std::shared_ptr<State> state_;
};

}  // namespace engine
