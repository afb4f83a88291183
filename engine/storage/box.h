// A named key-value box kept as one JSON file in the app's data folder:
// store-if-absent, store, retrieve and an atomic save.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/value.h"

namespace engine::storage {

using Reporter = std::function<void(const std::string&)>;

class Box {
  public:
    // Loads the box from file (absent file: an empty box). A damaged file (not
    // JSON, not an object, larger than kStoredFileLimit, or a folder) is moved
    // aside to "<name>.damaged.json" and the box starts empty, so that the
    // caller's defaults apply. A key holding something a box cannot keep
    // (null, an array, an object) is dropped alone, and the file as it was is
    // copied aside once. An empty `file` makes a box that keeps its values for
    // this run only; so does a folder in the file's place that cannot be moved.
    Box(std::string name, std::filesystem::path file, Reporter report);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // Stores the value unless the key already holds one of the same type. A
    // stored value of another type counts as damage: it is replaced by this
    // default, and the file as it was is kept aside before the next save.
    void storeIfAbsent(std::string_view key, const Value& value);
    void store(std::string_view key, const Value& value);
    [[nodiscard]] std::optional<Value> retrieve(std::string_view key) const;

    // Shorthands that return the fallback when the key is absent or of another type.
    [[nodiscard]] double number(std::string_view key, double fallback = 0) const;
    [[nodiscard]] bool boolean(std::string_view key, bool fallback = false) const;
    [[nodiscard]] std::string text(std::string_view key, std::string fallback = {}) const;

    // Writes the box atomically. False (after one message) when the file
    // cannot be written; what was saved before is then left untouched. A box
    // that does not persist tries nothing and returns false without a word:
    // why it cannot save was said once already.
    bool save();
    [[nodiscard]] bool persists() const { return !file_.empty(); }

    // The name the last damaged file was kept under, empty when none.
    [[nodiscard]] const std::filesystem::path& keptAside() const { return keptAside_; }

  private:
    void load();
    void keepAside(bool move);

    std::string name_;
    std::filesystem::path file_;
    Reporter report_;
    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path keptAside_;
};

}  // namespace engine::storage
