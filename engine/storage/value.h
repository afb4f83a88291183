// The values a box holds: a boolean, a number or a text, as JSON can keep them.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine::storage {

class Value {
  public:
    enum class Type { Boolean, Number, Text };

    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(double n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}

    [[nodiscard]] Type type() const { return static_cast<Type>(v_.index()); }
    [[nodiscard]] bool isBoolean() const { return type() == Type::Boolean; }
    [[nodiscard]] bool isNumber() const { return type() == Type::Number; }
    [[nodiscard]] bool isText() const { return type() == Type::Text; }

    // Each accessor returns the fallback when the value has another type.
    [[nodiscard]] bool boolean(bool fallback = false) const {
        return isBoolean() ? std::get<bool>(v_) : fallback;
    }
    [[nodiscard]] double number(double fallback = 0) const {
        return isNumber() ? std::get<double>(v_) : fallback;
    }
    [[nodiscard]] std::string text(std::string fallback = {}) const {
        return isText() ? std::get<std::string>(v_) : fallback;
    }

    friend bool operator==(const Value&, const Value&) = default;

  private:
    std::variant<bool, double, std::string> v_;
};

const char* typeName(Value::Type t);

}  // namespace engine::storage
