#include "wallpaper/page_call.hpp"

namespace nivora {
namespace {

// U+2028 and U+2029 end a line in older script engines even inside a string literal; JSON
// allows them raw, so they are written as escapes. Both only occur inside strings.
void escapeSeparators(std::string& text) {
    for (std::size_t at = 0; (at = text.find("\xE2\x80", at)) != std::string::npos; ++at) {
        if (at + 2 >= text.size()) break;
        const char last = text[at + 2];
        if (last == '\xA8' || last == '\xA9')
            text.replace(at, 3, last == '\xA8' ? "\\u2028" : "\\u2029");
    }
}

}  // namespace

std::string pageCallScript(std::string_view function, const std::vector<PageValue>& arguments) {
    std::string script = "window.";
    script += function;
    script += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) script += ',';
        script += arguments[i].dump(-1, ' ', false, PageValue::error_handler_t::replace);
    }
    script += ')';
    escapeSeparators(script);
    return script;
}

}  // namespace nivora
