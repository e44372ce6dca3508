#include "wallpaper/asset_handler.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "base/atomic_file.hpp"

namespace nivora {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The path part of a URL: after "scheme://host", before any query or fragment.
std::string rawPath(const std::string& url) {
    auto start = url.find("://");
    start = start == std::string::npos ? 0 : url.find('/', start + 3);
    if (start == std::string::npos) return "";
    auto end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Percent-decoding that refuses what could smuggle a separator or cut the name short: an
// encoded "/" or "\", an encoded NUL, or a malformed escape.
std::optional<std::string> decodePath(const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            out += raw[i];
            continue;
        }
        int hi = i + 2 < raw.size() ? hexValue(raw[i + 1]) : -1;
        int lo = hi < 0 ? -1 : hexValue(raw[i + 2]);
        if (lo < 0) return std::nullopt;
        char c = static_cast<char>(hi * 16 + lo);
        if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
        out += c;
        i += 2;
    }
    return out;
}

// The path relative to the root with "." and ".." applied, or nothing when a ".." would
// climb above the root (even if a later name came back in).
std::optional<fs::path> insideRelative(const std::string& decoded) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= decoded.size()) {
        auto end = decoded.find('/', start);
        if (end == std::string::npos) end = decoded.size();
        std::string part = decoded.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    fs::path relative;
    for (const auto& part : parts) relative /= part;
    return relative;
}

bool isWithin(const fs::path& file, const fs::path& root) {
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

}  // namespace

AssetHandler::AssetHandler(fs::path root) {
    std::error_code ec;
    root_ = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) root_ = root.lexically_normal();
}

std::string AssetHandler::contentTypeFor(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".json", "application/json; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".webp", "image/webp"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
    };
    auto it = types.find(lower(file.extension().string()));
    return it == types.end() ? "application/octet-stream" : it->second;
}

AssetHandler::Located AssetHandler::locate(const std::string& url) const {
    auto decoded = decodePath(rawPath(url));
    if (!decoded) return {};
    // One leading "/" belongs to the URL; a bare "app://local/" asks for the empty page.
    if (!decoded->empty() && decoded->front() == '/') decoded->erase(0, 1);
    if (decoded->empty()) *decoded = "flat.html";
    auto relative = insideRelative(*decoded);
    if (!relative || relative->empty()) return {};
    // Links are resolved before the comparison: a link inside the folder may point out of it.
    std::error_code ec;
    fs::path file = fs::canonical(root_ / *relative, ec);
    if (ec || !isWithin(file, root_) || !fs::is_regular_file(file, ec)) return {};
    return {*relative, file};
}

AssetResponse AssetHandler::respond(const std::string& url) const {
    AssetResponse response;
    auto file = locate(url);
    if (file.real.empty()) return response;
    auto body = readFile(file.real, kLargeFileLimit);
    if (!body) return response;
    response.status = 200;
    response.contentType = contentTypeFor(file.asked);
    response.body = std::move(*body);
    response.headers = {{"Content-Type", response.contentType},
                        {"Content-Length", std::to_string(response.body.size())},
                        {"Cache-Control", "no-store"}};
    return response;
}

}  // namespace nivora
