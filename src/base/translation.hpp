#pragma once
// The user's language: texts looked up in the program's catalogue (gettext), with plurals and
// sizes as the session's locale writes them. Logs stay English and never pass through here.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace nivora {

inline constexpr const char* kTextDomain = "nivora";

// Takes the session's locale (LANGUAGE, LC_ALL, LC_MESSAGES ...) for texts, but keeps "." as the
// decimal point everywhere: the settings file and the pages' calls write numbers. The catalogue
// is looked up in localeFolder/<language>/LC_MESSAGES/nivora.mo. A catalogue that is missing,
// broken or lacks a text leaves the English.
void startTranslation(const std::filesystem::path& localeFolder);
// One warning in the log when the session's catalogue is there but could not be read (its texts
// then show in English).
void logUnreadableCatalogue(const std::filesystem::path& localeFolder);

// A text in the user's language; the English when the catalogue has none.
[[gnu::format_arg(1)]] const char* _(const char* english);
// Marks a text for the catalogue where it is written; it is looked up (with _) where it is shown.
[[gnu::format_arg(1)]] constexpr const char* N_(const char* english) {
    return english;
}
// The form for n of a text with a number: "%d file" / "%d files" in English, as many forms as the
// language has in others.
[[gnu::format_arg(1)]] [[gnu::format_arg(2)]] const char* ngettext_(const char* one,
                                                                    const char* many,
                                                                    unsigned long n);

// printf for the patterns above: the directives are checked against the catalogue when it is
// built (msgfmt --check), so a translation cannot ask for an argument that is not there.
[[gnu::format(printf, 1, 2)]] std::string printed(const char* pattern, ...);

// "1 file" / "5 files": the pattern's forms looked up for n and n put in.
std::string counted(const char* one, const char* many, long long n);

// Whether the session's language is written from right to left, as GTK decides it: by the
// translation of "default:LTR" (ours, else GTK's own).
bool rightToLeft();

// The language the texts are shown in, as documents tag it ("de", "pt-BR"): the catalogue's
// own, "en" when the English shows.
std::string textLanguage();

// A size in bytes as the locale writes it ("3.2 MB", "3,2 MB").
std::string sizeText(std::uint64_t bytes);

}  // namespace nivora
