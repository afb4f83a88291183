/*
 * Keeps typed values in memory and moves them to and from one JSON file. The constructor loads the
 * file once, sorting out damage on the way; after that the getters and setters touch only the map,
 * and nothing reaches the file until save. An empty file_ is the single mark of a box that does
 * not persist, and keptAside_ remembers whether a damaged file has already been preserved.
 */
#include "engine/storage/box.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/storage/atomic_file.h"

namespace engine::storage {

const char* typeName(Value::Type t) {
    switch (t) {
        case Value::Type::Boolean:
            return "boolean";
        case Value::Type::Number:
            return "number";
        case Value::Type::Text:
            return "text";
    }
    return "?";
}

namespace {

// Gives nullopt for null, arrays and objects, which load then lists as bad keys. Every JSON number
// becomes a double, so integers beyond 2^53 may lose their last digits.
std::optional<Value> fromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    return std::nullopt;
}

nlohmann::json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Boolean:
            return v.boolean();
        case Value::Type::Number:
            return v.number();
        case Value::Type::Text:
            return v.text();
    }
    return nullptr;
}

// First free "<stem>.damaged.json", "<stem>.damaged-2.json", ... so that an
// older damaged copy is never overwritten.
std::filesystem::path asideName(const std::filesystem::path& file) {
    // For "settings.json" the names tried are "settings.damaged.json", then
    // "settings.damaged-2.json", and so on. If exists() itself fails it returns false, so the loop
    // ends there and the later move or copy meets the error.
    const auto dir = file.parent_path();
    const auto stem = file.stem().string();
    std::error_code ec;
    for (int n = 1;; ++n) {
        auto candidate = dir / (stem + ".damaged" +
                                (n == 1 ? std::string() : "-" + std::to_string(n)) + ".json");
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

}  // namespace

// load() reports through report_ and reads file_, so it has to run after the members are set. The
// reporter must hold a callable, since it is called without a check.
Box::Box(std::string name, std::filesystem::path file, Reporter report)
    : name_(std::move(name)), file_(std::move(file)), report_(std::move(report)) {
    load();
}

// Ends in one of three ways: the file as a whole is unusable (problem is set) and is moved aside,
// some keys are unusable (badKeys) and the file is copied aside, or everything is taken over
// without a message.
void Box::load() {
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    FileRead read = readStoredFile(file_);
    std::string problem;
    switch (read.fault) {
        case ReadFault::none:
            break;
        case ReadFault::isFolder:
            problem = "a folder stands where the file belongs";
            break;
        case ReadFault::tooLarge:
            problem = "the file is larger than " + std::to_string(kStoredFileLimit) + " bytes";
            break;
        case ReadFault::cannotOpen:
        case ReadFault::cannotRead:
            // Failing to open or read a file does not show that its content is damaged, so it
            // stays in place instead of being moved aside.
            report_("box '" + name_ + "': " + read.error + "; starting from defaults");
            return;
    }
    std::vector<std::string> badKeys;
    if (problem.empty()) {
        // With exceptions off, a syntax error gives a discarded value, which has to be tested
        // before asking whether it is an object.
        auto parsed = nlohmann::json::parse(*read.content, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) {
            problem = read.content->empty() ? "the file is empty" : "the file is not valid JSON";
        } else if (!parsed.is_object()) {
            problem = "the file does not hold a JSON object";
        } else {
            for (const auto& [key, item] : parsed.items()) {
                if (auto value = fromJson(item))
                    values_.insert_or_assign(key, std::move(*value));
                else
                    badKeys.push_back("'" + quotedPrefix(key) + "' (a " + item.type_name() + ")");
            }
        }
    }
    if (!problem.empty()) {
        values_.clear();
        keepAside(/*move=*/true);
        if (keptAside_.empty() && read.fault == ReadFault::isFolder) {
            // Saving would fail at every try, and a user's folder is never removed.
            report_("box '" + name_ + "': " + problem + " and cannot be moved aside; " +
                    "nothing is saved this run");
            // From here on persists() is false, so save() returns at once without repeating the
            // message.
            file_.clear();
            return;
        }
        report_(
            "box '" + name_ + "': " + problem + "; starting from defaults" +
            (keptAside_.empty() ? std::string() : ", damaged file kept as " + keptAside_.string()));
        return;
    }
    if (badKeys.empty()) return;
    // The other keys are sound: only the bad ones fall back to their defaults.
    keepAside(/*move=*/false);
    std::string list;
    for (const auto& key : badKeys) list += (list.empty() ? "" : ", ") + key;
    report_(
        "box '" + name_ + "': " + list + " not a boolean, number or text; " +
        (badKeys.size() == 1 ? "that key takes its default" : "those keys take their defaults") +
        (keptAside_.empty() ? std::string() : ", file kept as " + keptAside_.string()));
}

// On failure keptAside_ keeps its earlier value, so callers read an empty path as "nothing has
// been preserved yet".
void Box::keepAside(bool move) {
    const auto target = asideName(file_);
    std::error_code ec;
    if (move)
        std::filesystem::rename(file_, target, ec);
    else
        std::filesystem::copy_file(file_, target, ec);
    if (!ec) keptAside_ = target;
}

void Box::storeIfAbsent(std::string_view key, const Value& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        return;
    }
    if (it->second.type() == value.type()) return;
    // One copy covers the whole box: if load or an earlier key has already preserved the file, no
    // second copy is made and the message does not name one again.
    const bool firstDamage = keptAside_.empty();
    if (firstDamage) {
        std::error_code ec;
        if (std::filesystem::exists(file_, ec)) keepAside(/*move=*/false);
    }
    report_("box '" + name_ + "': key '" + std::string(key) + "' held a " +
            typeName(it->second.type()) + " where a " + typeName(value.type()) +
            " belongs; using the default" +
            (firstDamage && !keptAside_.empty() ? ", file kept as " + keptAside_.string()
                                                : std::string()));
    // Replaced last, because the message above still needs the old value's type.
    it->second = value;
}

// Unlike storeIfAbsent, this may change the type held under a key. A refused number leaves the
// earlier value in place.
void Box::store(std::string_view key, const Value& value) {
    if (value.isNumber() && !std::isfinite(value.number())) {
        // JSON has no infinity or NaN; keeping one would damage the file.
        report_("box '" + name_ + "': key '" + std::string(key) +
                "' not stored: the number is not finite");
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

// Returns a copy, so a later store does not change what the caller holds.
std::optional<Value> Box::retrieve(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

double Box::number(std::string_view key, double fallback) const {
    auto v = retrieve(key);
    return v ? v->number(fallback) : fallback;
}

bool Box::boolean(std::string_view key, bool fallback) const {
    auto v = retrieve(key);
    return v ? v->boolean(fallback) : fallback;
}

std::string Box::text(std::string_view key, std::string fallback) const {
    auto v = retrieve(key);
    // Only one arm runs, so the fallback is never read after being moved from.
    return v ? v->text(std::move(fallback)) : fallback;
}

bool Box::save() {
    if (!persists()) return false;
    // Starts as an object on purpose: a default json is null, and an empty box would then be saved
    // as "null", which load rejects as damage.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : values_) j[key] = toJson(value);
    std::error_code ec;
    // The error is not checked here, because a missing folder makes the write below fail, and that
    // failure is reported.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    auto result = writeFileAtomically(
        file_, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    if (!result.ok) report_("box '" + name_ + "' not saved: " + result.error);
    return result.ok;
}

}  // namespace engine::storage
