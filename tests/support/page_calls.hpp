#pragma once
// Reads a page call back as the page sees it: the function and its arguments as JSON values.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace nivora::test {

struct PageCallParts {
    std::string function;
    nlohmann::json arguments;  // an array
};

// Nothing when script is not "window." + function + "(" + JSON values + ")".
inline std::optional<PageCallParts> parsePageCall(const std::string& script) {
    const std::string prefix = "window.";
    const auto open = script.find('(');
    if (script.rfind(prefix, 0) != 0 || open == std::string::npos || script.back() != ')')
        return std::nullopt;
    auto arguments = nlohmann::json::parse(
        "[" + script.substr(open + 1, script.size() - open - 2) + "]", nullptr, false);
    if (arguments.is_discarded()) return std::nullopt;
    return PageCallParts{script.substr(prefix.size(), open - prefix.size()), arguments};
}

}  // namespace nivora::test
