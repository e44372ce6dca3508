#include "platform/linux/xdg_paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "base/atomic_file.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

// An absolute path from the environment, or nothing: relative values are invalid by the standard.
fs::path envPath(const char* name) {
    const char* v = std::getenv(name);
    if (v && v[0] == '/') return v;
    return {};
}

// A value of user-dirs.dirs: "$HOME/Desktop" or "/abs/path", shell-quoted.
fs::path expandUserDir(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            out += value[++i];
        else
            out += value[i];
    }
    // 5 is the length of "$HOME": with home /home/u, "$HOME/Desktop" gives /home/u/Desktop. Other
    // relative values end as an empty path, which xdgUserDir skips.
    if (out.rfind("$HOME", 0) == 0) return homeDir().string() + out.substr(5);
    if (!out.empty() && out[0] == '/') return out;
    return {};
}

}  // namespace

fs::path homeDir() {
    if (auto home = envPath("HOME"); !home.empty()) return home;
    // Reached when HOME is unset, empty or relative.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

fs::path xdgDataHome() {
    auto p = envPath("XDG_DATA_HOME");
    return p.empty() ? homeDir() / ".local/share" : p;
}

fs::path xdgConfigHome() {
    auto p = envPath("XDG_CONFIG_HOME");
    return p.empty() ? homeDir() / ".config" : p;
}

fs::path xdgRuntimeDir() {
    auto p = envPath("XDG_RUNTIME_DIR");
    return p.empty() ? fs::temp_directory_path() : p;
}

fs::path xdgUserDir(const std::string& name, const std::string& fallback) {
    // Read like our own files: a FIFO or a device in its place must not hold up the start.
    std::istringstream in(readFile(xdgConfigHome() / "user-dirs.dirs").value_or(""));
    const std::string key = "XDG_" + name + "_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        fs::path dir = expandUserDir(line.substr(key.size()));
        // "$HOME/" alone means the directory is disabled; use the conventional one.
        if (!dir.empty() && dir != homeDir() && dir != homeDir() / "") return dir;
    }
    return homeDir() / fallback;
}

Paths xdgPaths() {
    return Paths{
        .home = homeDir(),
        .desktop = xdgUserDir("DESKTOP", "Desktop"),
        .documents = xdgUserDir("DOCUMENTS", "Documents"),
        .support = xdgDataHome() / "Nivora",
        .config = xdgConfigHome() / "Nivora",
        .runtime = xdgRuntimeDir(),
        .templates = xdgUserDir("TEMPLATES", "Templates"),
    };
}

}  // namespace nivora
