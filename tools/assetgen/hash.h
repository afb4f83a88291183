// A 64-bit FNV-1a hash for change detection of asset inputs (not security).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace assetgen {

class Hasher {
  public:
    Hasher& add(std::string_view bytes) {
        // Length first, so ("ab", "c") and ("a", "bc") differ.
        addRaw(std::to_string(bytes.size()) + ":");
        addRaw(bytes);
        return *this;
    }
    Hasher& add(long long v) { return add(std::to_string(v)); }
    std::uint64_t value() const { return h_; }
    std::string hex() const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
        return buf;
    }

  private:
    void addRaw(std::string_view bytes) {
        for (unsigned char c : bytes) {
            h_ ^= c;
            h_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace assetgen
