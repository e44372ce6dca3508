#include "app/asset_root.hpp"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace nivora {
namespace fs = std::filesystem;
namespace {

bool isExecutableFile(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    constexpr auto anyExec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return !ec && fs::is_regular_file(status) &&
           (status.permissions() & anyExec) != fs::perms::none;
}

// A first word without a slash was found through PATH by whoever started us (a shell, a desktop
// launcher, the autostart entry): look it up the same way.
fs::path executablePath(const std::string& word) {
    if (word.find('/') != std::string::npos) return word;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        const fs::path candidate = (dir.empty() ? fs::path(".") : fs::path(dir)) / word;
        if (isExecutableFile(candidate)) return candidate;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return word;
}

// The folder that holds bin/ (or, for a build folder, bin/ and web/).
fs::path prefixOf(const Options& options) {
    const fs::path given = executablePath(options.executable());
    std::error_code ec;
    fs::path exe = fs::canonical(given, ec);
    if (ec) exe = fs::absolute(given, ec);
    return exe.parent_path().parent_path();
}

std::optional<fs::path> installedAssets(const fs::path& prefix) {
    fs::path folder = prefix / "share" / "nivora" / "web";
    std::error_code ec;
    if (fs::exists(folder / "winter5.html", ec)) return folder;
    return std::nullopt;
}

}  // namespace

fs::path findAssetRoot(const Options& options) {
    if (auto web = options.value("--web")) return *web;
    const fs::path prefix = prefixOf(options);
    return installedAssets(prefix).value_or(prefix / "web");
}

fs::path findLocaleRoot(const Options& options) {
    const fs::path prefix = prefixOf(options);
    return installedAssets(prefix) ? prefix / "share" / "locale" : prefix / "locale";
}

}  // namespace nivora
