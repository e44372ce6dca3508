/*
 * Turns starting at login on and off, and moves data over from the program's earlier incarnation.
 * An installed copy prefers the platform's service and falls back to an autostart entry; other
 * copies use the entry alone. The entry's Exec line is both written and later compared by the same
 * quoting code, which is how repair() notices an entry that names another program path.
 * migrateLegacy() works on the stored settings, the data folder and the login entry in turn.
 */
#include "app/login.hpp"

#include <system_error>

#include "base/atomic_file.hpp"
#include "base/log.hpp"
#include "base/safe_move.hpp"

namespace nivora {
namespace {

const Log log{"login"};

// A copy that runs already stays quiet when the session starts the program again.
constexpr const char* kAutostartOption = " --autostart";

// The Exec value: the path quoted as the desktop entry format asks.
std::string execValue(const std::filesystem::path& executable) {
    // The path /opt/a$b comes out as "/opt/a\$b", quotes included. repair() compares against this
    // exact text, so a change to the quoting makes it set up existing entries again.
    std::string quoted = "\"";
    for (char c : executable.string()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Whether a folder holds anything besides what the program or the system put there early.
bool holdsUserData(const std::filesystem::path& folder) {
    // A folder that does not exist yields no entries and so counts as holding nothing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name != "debug.log") return true;
    }
    return false;
}

}  // namespace

Login::Login(LoginItem& item, std::filesystem::path executable, bool installed)
    : item_(item), executable_(std::move(executable)), installed_(installed) {}

// repair() looks for the Exec line with a line break on both sides, so it must not become the
// first line or gain anything after the option.
std::string Login::entryText(const std::filesystem::path& executable, const std::string& icon) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Nivora\n"
           "Comment=An animated snow globe as the desktop\n"
           "Exec=" +
           execValue(executable) + kAutostartOption +
           "\n"
           "Icon=" +
           icon +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

// The entry file alone is enough, even where the service is available, because set() falls back to
// it when the service refuses.
bool Login::enabled() const {
    if (item_.serviceAvailable() && installed_ && item_.serviceEnabled()) return true;
    std::error_code error;
    return std::filesystem::exists(item_.fallbackFile(), error);
}

void Login::set(bool on) {
    std::error_code error;
    // The entry goes first in every case: turning off must leave none, and turning on through the
    // service must not leave a second way to start.
    std::filesystem::remove(item_.fallbackFile(), error);
    if (item_.serviceAvailable() && installed_) {
        // The service is told of both on and off; the entry is written only when turning on fails.
        if (!item_.setServiceEnabled(on) && on) writeEntry();
        return;
    }
    if (on) writeEntry();
}

void Login::writeEntry() const {
    // The stem drops just the last extension: a.b.desktop gives the icon name a.b.
    const std::filesystem::path file = item_.fallbackFile();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // The entry is named after the application id, which also names its icon.
    if (!writeFileAtomically(file, entryText(executable_, file.stem().string())))
        log.warning("the autostart entry could not be written");
}

void Login::repair() {
    if (!installed_) return;
    auto text = readFile(item_.fallbackFile());
    // No entry means there is nothing to repair, so starting at login is not switched on here.
    if (!text) return;
    if (text->find("\nExec=" + execValue(executable_) + kAutostartOption + "\n") ==
        std::string::npos)
        set(true);
}

bool isInstalledCopy(const std::filesystem::path& executable) {
    std::error_code error;
    // For /usr/bin/nivora this tests /usr/share/nivora/web. A bare file name has no parents and
    // would be tested against the working directory.
    return std::filesystem::is_directory(
        executable.parent_path().parent_path() / "share" / "nivora" / "web", error);
}

bool migrateLegacy(Login& login, const LoginItem& item, SettingsStore& defaults, const Paths& paths,
                   bool installed, const std::string& legacyId) {
    const bool cleanStart = installed && !defaults.boolValue("cleanStart1");
    if (cleanStart) {
        defaults.removeDomain();
        // Set after the wipe, which would otherwise take the mark with it and repeat the clean
        // start at the next launch.
        defaults.set("cleanStart1", true);
    }
    std::error_code error;
    const std::filesystem::path legacyData = paths.support.parent_path() / "Quen";
    if (std::filesystem::is_directory(legacyData, error) && !holdsUserData(paths.support)) {
        // At most a debug.log is lost here; the folder goes so that its name is free for the move.
        std::filesystem::remove_all(paths.support, error);
        if (auto moved = moveNoReplace(legacyData, paths.support); !moved)
            log.warning("the legacy data folder could not be moved in: " + moved.error().text);
    }
    const std::filesystem::path legacyEntry =
        item.fallbackFile().parent_path() / (legacyId + ".desktop");
    if (std::filesystem::exists(legacyEntry, error)) {
        std::filesystem::remove(legacyEntry, error);
        // The legacy entry's presence is what shows that starting at login was wanted; without one
        // the setting stays as it is.
        if (!login.enabled()) login.set(true);
    }
    return cleanStart;
}

}  // namespace nivora
