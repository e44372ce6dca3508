#include "base/translation.hpp"

#include <glib.h>
#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/log.hpp"

namespace nivora {

void startTranslation(const std::filesystem::path& localeFolder) {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    bindtextdomain(kTextDomain, localeFolder.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    textdomain(kTextDomain);
}

namespace {

namespace fs = std::filesystem;

// The languages gettext tries for this session, in its order: none in the C locale.
std::vector<std::string> sessionLanguages() {
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    const std::string locale = messages ? messages : "C";
    if (locale == "C" || locale == "POSIX") return {};
    std::vector<std::string> out;
    const char* language = std::getenv("LANGUAGE");
    for (std::string rest = language ? language : ""; !rest.empty();) {
        const auto colon = rest.find(':');
        if (colon != 0) out.push_back(rest.substr(0, colon));
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    out.push_back(locale);
    return out;
}

// The catalogue gettext opens first: "de_DE.UTF-8" is looked for as itself, "de_DE" and "de".
std::optional<fs::path> firstCatalogue(const fs::path& folder) {
    for (const std::string& name : sessionLanguages()) {
        for (const std::string& variant :
             {name, name.substr(0, name.find('.')), name.substr(0, name.find('_'))}) {
            const fs::path file =
                folder / variant / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

bool startsLikeCatalogue(const fs::path& file) {
    unsigned char magic[4] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(magic), sizeof magic);
    const unsigned char little[4] = {0xde, 0x12, 0x04, 0x95}, big[4] = {0x95, 0x04, 0x12, 0xde};
    return in && (std::memcmp(magic, little, 4) == 0 || std::memcmp(magic, big, 4) == 0);
}

}  // namespace

void logUnreadableCatalogue(const fs::path& localeFolder) {
    const auto file = firstCatalogue(localeFolder);
    if (!file) return;
    // A catalogue that loaded answers the empty text with its header.
    const bool loaded = *dgettext(kTextDomain, "") != '\0';
    if (loaded && startsLikeCatalogue(*file)) return;
    const Log log{"translation"};
    log.warning("the catalogue " + file->string() + " could not be read; texts stay English");
}

// The empty text is the catalogue's own header: it is never looked up.
const char* _(const char* english) {
    return *english ? dgettext(kTextDomain, english) : english;
}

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

bool rightToLeft() {
    // TRANSLATORS: "default:RTL" for a language written from right to left; else as it is.
    const char* ours = _("default:LTR");
    const char* direction = std::strcmp(ours, "default:LTR") ? ours : dgettext("gtk30", ours);
    return std::strcmp(direction, "default:RTL") == 0;
}

std::string textLanguage() {
    // A catalogue that loaded answers the empty text with its header, which names its language.
    const std::string header = dgettext(kTextDomain, "");
    const std::string field = "Language: ";
    const auto at = header.find(field);
    if (at == std::string::npos) return "en";
    const auto start = at + field.size();
    std::string tag = header.substr(start, header.find_first_of("@\n", start) - start);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag.empty() ? "en" : tag;
}

std::string sizeText(std::uint64_t bytes) {
    // The decimal point of the session's locale for this one text, on this thread only: the
    // process keeps "." for the numbers it writes.
    locale_t shown = nullptr;
    if (locale_t base = duplocale(uselocale(nullptr)))
        if (shown = newlocale(LC_NUMERIC_MASK, "", base); !shown) freelocale(base);
    const locale_t before = shown ? uselocale(shown) : nullptr;
    char* text = g_format_size(bytes);
    std::string out = text;
    g_free(text);
    if (shown) {
        uselocale(before);
        freelocale(shown);
    }
    return out;
}

}  // namespace nivora
