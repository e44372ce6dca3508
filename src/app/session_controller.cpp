/*
 * Connects the program to the login item, the system-wide hot keys and the welcome, about and
 * feedback windows. The constructor only registers menu commands; the launch steps are separate
 * calls. settleInstall() creates login_, which the login commands and the icon in the about window
 * depend on, and until then login counts as off. Hot keys run the same menu commands as the tray,
 * so a key and its menu item act alike. Platform parts that are null turn their feature off
 * quietly.
 */
#include "app/session_controller.hpp"

#include <cstdio>

#include "app/feedback.hpp"
#include "app/shortcut_setup.hpp"
#include "base/log.hpp"
#include "base/translation.hpp"
#include "build_config.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace {

const Log log{"session"};

// The ids under which registerHotKeys() registers its keys; they must differ from one another.
enum HotKeyId { kShelfKey = 1, kBuryKey = 2, kZoomKey = 3 };

}  // namespace

SessionController::SessionController(Platform& platform, const Options& options,
                                     DesktopController& desktop, WallpaperController& wallpaper,
                                     TidyController& tidy, MenuController& menu)
    : platform_(platform),
      options_(options),
      desktop_(desktop),
      wallpaper_(wallpaper),
      tidy_(tidy),
      menu_(menu) {
    addCommands(menu_.commands());
}

SessionController::~SessionController() = default;

void SessionController::addCommands(Commands& commands) {
    commands.add("toggle-login", [this] { toggleLogin(); });
    commands.add("show-welcome", [this] { showWelcome(false); });
    commands.add("send-feedback", [this] { sendFeedback(); });
    commands.add("about", [this] { showAbout(); });
    commands.stateOf("toggle-login", [this] { return Value(loginEnabled()); });
    // The command exists only where the desktop's own shortcuts can be edited, so setUpShortcuts()
    // may dereference the pointer unchecked.
    if (platform_.shortcuts) commands.add("set-up-shortcuts", [this] { setUpShortcuts(); });
}

void SessionController::setUpShortcuts() {
    // One command works both ways: the result tells whether the shortcuts were added or taken out,
    // or carries an error.
    auto changed = toggleCustomShortcuts(*platform_.shortcuts, build::kBundleId);
    if (!changed)
        log.warning("the desktop's keyboard shortcuts were left as they were: " +
                    changed.error().text);
    else
        log.info(*changed == ShortcutChange::added
                     ? "the desktop's keyboard shortcuts run the hot keys' actions"
                     : "the hot keys' actions were taken out of the desktop's keyboard shortcuts");
}

// login_ is created first because the migration works through it, and the repair comes last so
// that it sees the entry as the migration left it. Without a login platform login_ stays null.
void SessionController::settleInstall() {
    if (!platform_.login) return;
    const std::filesystem::path program = platform_.login->program();
    const bool installed = isInstalledCopy(program);
    login_ = std::make_unique<Login>(*platform_.login, program, installed);
    migrateLegacy(*login_, *platform_.login, platform_.defaults, platform_.paths, installed,
                  build::kLegacyId);
    login_->repair();
}

bool SessionController::loginEnabled() const {
    return login_ && login_->enabled();
}

void SessionController::toggleLogin() {
    if (login_) login_->set(!login_->enabled());
    // The menu is rebuilt even when nothing could be switched, so the item shows what
    // loginEnabled() really answers.
    menu_.rebuild();
}

void SessionController::registerHotKeys() {
    // buryKeyOK_ stays false here, so the menu does not claim a key that was never registered.
    if (!platform_.hotKeys) return;
    const std::uint32_t mods = kControl | kAlt;
    // Each runs its menu command; bury and zoom only where the globe is shown.
    auto key = [this](const char* command, bool globeOnly) {
        // The look is checked when the key is pressed, not when it is registered, so changing the
        // look needs no new registration.
        return guard_.wrap([this, command, globeOnly] {
            if (!globeOnly || isGlobeLook(wallpaper_.theme()))
                menu_.commands().run(command, std::nullopt);
        });
    };
    platform_.hotKeys->add(kShelfKey, 's', mods, _("Make shelf from selected icons"),
                           key("make-shelf", false));
    // A status of 0 means the key is ours. Only this key's status is kept, because the menu and
    // the preferences name the key when it works.
    const int bury = platform_.hotKeys->add(
        kBuryKey, 'b', mods, _("Bury selected icons under snow"), key("bury-selected", true));
    buryKeyOK_ = bury == 0;
    if (!buryKeyOK_)
        log.warning("Control+Alt+B is held by another program (status " + std::to_string(bury) +
                    ")");
    platform_.hotKeys->add(kZoomKey, 'z', mods, _("Zoom the globe in and out"),
                           key("toggle-zoom", true));
    menu_.rebuild();  // the bury item names its key only when it is ours
}

void SessionController::welcomeOnFirstRun() {
    // Skipping by option does not set "welcomeDone", so a later start without the option still
    // shows the welcome.
    if (!platform_.defaults.boolValue("welcomeDone") && !options_.has("--skip-welcome"))
        showWelcome(true);
}

void SessionController::showWelcome(bool first) {
    TidyUI* ui = tidy_.ui();
    // Without a window to show, "welcomeDone" is not set either, and the first-run welcome stays
    // due.
    if (!ui) return;
    // Passed as a function rather than a value, so the welcome can ask again and see permissions
    // granted in the meantime.
    auto status = [this] {
        // The desktop's own shortcuts are offered only where the hot keys cannot work.
        return PermissionStatus{.icons = desktop_.layer() != nullptr,
                                .desktop = desktop_.icons().folder() == DesktopFolder::readable,
                                .hotKeys = platform_.hotKeys != nullptr,
                                .throughXwayland = platform_.shortcuts != nullptr};
    };
    // Stays empty when the welcome is opened from the menu, so only the first-run welcome records
    // that it is done.
    std::function<void()> done;
    if (first) done = guard_.wrap([this] { platform_.defaults.set("welcomeDone", true); });
    ui->showWelcome(first, status, std::move(done));
}

void SessionController::showAbout() {
    if (!platform_.info) return;
    const std::string website = build::kWebsite;
    // Drops the scheme for display. The address must contain "://": with "https" it is found at 5,
    // so the first 5 + 3 = 8 characters go.
    const std::string host = website.substr(website.find("://") + 3);
    std::filesystem::path icon;
    // A copy that is not installed points to the icon in the source tree, beside the assets. For
    // an installed copy, or before login_ exists, the path stays empty.
    if (login_ && !isInstalledCopy(platform_.login->program()))
        icon = wallpaper_.assetRoot() / ".." / "packaging" / "icons" / "hicolor" / "256x256" /
               "apps" / (std::string(build::kBundleId) + ".png");
    platform_.info->showAbout({"Nivora", appVersion(build::kVersion, build::kBuildNumber),
                               "A snow globe for your desktop.", website, host, icon});
}

void SessionController::sendFeedback() {
    if (!platform_.info) return;
    platform_.info->openUri(feedbackMailto(build::kSupportMail,
                                           appVersion(build::kVersion, build::kBuildNumber),
                                           platform_.info->systemDescription()));
}

void SessionController::scheduleSelfTest() {
    if (!options_.has("--selftest")) return;
    // Goes through the menu command, so the test takes the same path as a user's choice, six
    // seconds after this call.
    platform_.main.after(6.0,
                         guard_.wrap([this] { menu_.commands().run("make-shelf", std::nullopt); }));
}

}  // namespace nivora
