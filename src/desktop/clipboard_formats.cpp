/*
 * Writes and reads the two clipboard texts for copied files, and converts between paths and file
 * URIs. Both readers split their text with lines() and pass URIs on as they stand; escapes are
 * made only in fileUri and undone only in localPath.
 */
#include "desktop/clipboard_formats.hpp"

#include <cctype>

namespace nivora {
namespace {

// Takes LF and CRLF endings alike; a final line break adds no empty line. The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string gnomeCopiedFiles(const ClipboardFiles& files) {
    std::string text = files.mode == TransferMode::move ? "cut" : "copy";
    // The break goes before each URI, so the text ends without one.
    for (const std::string& uri : files.uris) text += "\n" + uri;
    return text;
}

std::optional<ClipboardFiles> readGnomeCopiedFiles(std::string_view text) {
    const auto all = lines(text);
    // The first line must be exactly one of the two words; without it the rest can't be told to be
    // a copy or a move.
    if (all.empty() || (all[0] != "copy" && all[0] != "cut")) return std::nullopt;
    ClipboardFiles files{all[0] == "cut" ? TransferMode::move : TransferMode::copy, {}};
    for (std::size_t i = 1; i < all.size(); ++i)
        if (!all[i].empty()) files.uris.emplace_back(all[i]);
    return files;
}

std::string uriList(const std::vector<std::string>& uris) {
    std::string text;
    for (const std::string& uri : uris) text += uri + "\r\n";
    return text;
}

std::vector<std::string> readUriList(std::string_view text) {
    std::vector<std::string> uris;
    for (const std::string_view line : lines(text))
        if (!line.empty() && line.front() != '#') uris.emplace_back(line);
    return uris;
}

// The path must be absolute: its leading slash ends the empty host part, without which the first
// folder would read as a host.
std::string fileUri(const std::filesystem::path& path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (unreserved(byte)) {
            uri += c;
        } else {
            uri += '%';
            // The upper and lower four bits each pick a digit: a space, 0x20, becomes "%20".
            uri += digits[byte >> 4];
            uri += digits[byte & 15];
        }
    }
    return uri;
}

std::optional<std::filesystem::path> localPath(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.size() < scheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(uri[i])) != scheme[i]) return std::nullopt;
    uri.remove_prefix(scheme.size());
    if (uri.starts_with("localhost/")) uri.remove_prefix(9);
    if (!uri.starts_with('/')) return std::nullopt;  // another host's file
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] != '%') {
            path += uri[i];
            continue;
        }
        // Checking i + 2 covers both digits. An escape cut short, such as "%4" at the end, gives
        // -1 and refuses the whole URI.
        const int high = i + 2 < uri.size() ? hexValue(uri[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(uri[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        const char decoded = static_cast<char>(high * 16 + low);
        // A name holds no "/" and no NUL: an escaped one would change what the path names.
        if (decoded == '\0' || decoded == '/') return std::nullopt;
        path += decoded;
        // Steps over the two digits, and the loop over the "%". Decoded text is not read again:
        // "%2541" becomes "%41", not "A".
        i += 2;
    }
    return std::filesystem::path(path);
}

}  // namespace nivora
