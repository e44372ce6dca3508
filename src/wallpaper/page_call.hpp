#pragma once
// Page calls: "window." + function + "(" + arguments + ")", the one way the program talks to its
// pages. Every argument is written as JSON, so no value can change the script around it.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace nivora {

// Objects keep their members in the order the caller wrote them.
using PageValue = nlohmann::ordered_json;

// function is one of the pages' own functions ("__setSeason" ...). Never throws: text that is not
// UTF-8 has its broken bytes replaced, and the line and paragraph separators are escaped, so the
// script parses on every engine.
std::string pageCallScript(std::string_view function, const std::vector<PageValue>& arguments);

template <class... Arguments>
std::string pageCall(std::string_view function, const Arguments&... arguments) {
    return pageCallScript(function, {PageValue(arguments)...});
}

}  // namespace nivora
