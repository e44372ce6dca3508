#pragma once
// A typed value as the user's defaults store it: Bool, number, string, date, array, dictionary.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nivora {

struct Value;
using Array = std::vector<Value>;
using Dict = std::map<std::string, Value>;
using Date = std::chrono::sys_seconds;

struct Value : std::variant<bool, double, std::string, Date, Array, Dict> {
    using variant::variant;
    Value(const char* s) : variant(std::string(s)) {}
    Value(int n) : variant(double(n)) {}

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(*this);
    }
    template <class T>
    const T* as() const {
        return std::get_if<T>(this);
    }
};

}  // namespace nivora
