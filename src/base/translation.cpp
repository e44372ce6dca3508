#include "base/translation.hpp"

#include <glib.h>
#include <libintl.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>

namespace nivora {

void startTranslation(const std::filesystem::path& localeFolder) {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    bindtextdomain(kTextDomain, localeFolder.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    textdomain(kTextDomain);
}

// The empty text is the catalogue's own header: it is never looked up.
const char* _(const char* english) { return *english ? dgettext(kTextDomain, english) : english; }

const char* ngettext_(const char* one, const char* many, unsigned long n) {
    return dngettext(kTextDomain, one, many, n);
}

std::string printed(const char* pattern, ...) {
    std::va_list args;
    va_start(args, pattern);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), pattern, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

std::string counted(const char* one, const char* many, long long n) {
    std::string text = ngettext_(one, many, static_cast<unsigned long>(n < 0 ? -n : n));
    // The catalogue's build checks that every form keeps its one "%d".
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(n));
    return text;
}

std::string sizeText(std::uint64_t bytes) {
    char* text = g_format_size(bytes);
    std::string out = text;
    g_free(text);
    return out;
}

}  // namespace nivora
