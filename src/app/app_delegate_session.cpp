// The program's place in the session: login item and migration, hot keys, the welcome, about
// and feedback.
#include <cstdio>

#include "app/app_delegate.hpp"
#include "app/feedback.hpp"
#include "app/login.hpp"
#include "base/log.hpp"
#include "build_config.hpp"
#include "settings/scene_catalogue.hpp"
#include "tidy/tidy_flow.hpp"
#include "tidy/tidy_ui.hpp"

namespace nivora {
namespace {

const Log log{"session"};

enum HotKeyId { kShelfKey = 1, kBuryKey = 2, kZoomKey = 3 };

}  // namespace

AppDelegate::~AppDelegate() = default;

// Makes login_, which repairLogin, loginEnabled and toggleLogin test before use, so this has to
// run ahead of them. Without a login port login_ stays null: loginEnabled answers false and the
// other two change no login item.
void AppDelegate::migrateFromQuen() {
    if (!platform_.login) return;
    const std::filesystem::path program = platform_.login->program();
    const bool installed = isInstalledCopy(program);
    login_ = std::make_unique<Login>(*platform_.login, program, installed);
    // login_ has to exist by now, as the migration takes it by reference. When the migration
    // returns true, the buried names held in memory are dropped as well.
    if (migrateLegacy(*login_, *platform_.login, platform_.defaults, platform_.paths, installed,
                      build::kLegacyId))
        buried_.clear();
}

void AppDelegate::repairLogin() {
    if (login_) login_->repair();
}

bool AppDelegate::loginEnabled() const {
    return login_ && login_->enabled();
}

void AppDelegate::toggleLogin() {
    if (login_) login_->set(!login_->enabled());
    rebuildMenu();
}

// The look is tested at each key press, not here, so the bury and zoom keys stay registered when
// the theme changes and simply do nothing outside a globe look. Only the bury key's status is
// kept; 0 counts as success.
void AppDelegate::registerHotKeys() {
    if (!platform_.hotKeys) return;
    const std::uint32_t mods = kControl | kAlt;
    platform_.hotKeys->add(kShelfKey, 's', mods,
                           guard_.wrap([this] { commands_.run("make-shelf", std::nullopt); }));
    const int bury = platform_.hotKeys->add(kBuryKey, 'b', mods, guard_.wrap([this] {
        if (isGlobeLook(theme_)) commands_.run("bury-selected", std::nullopt);
    }));
    buryKeyOK_ = bury == 0;
    if (!buryKeyOK_)
        log.warning("Control+Alt+B is held by another program (status " + std::to_string(bury) +
                    ")");
    platform_.hotKeys->add(kZoomKey, 'z', mods, guard_.wrap([this] {
        if (isGlobeLook(theme_)) toggleZoom();
    }));
    rebuildMenu();  // the bury item names its key only when it is ours
}

bool AppDelegate::welcomeFirst() const {
    return platform_.panels && !platform_.defaults.boolValue("welcomeDone") &&
           !options_.has("--skip-welcome");
}

// The flag is stored by the callback, not on showing: until the callback runs, welcomeDone stays
// unset and a later launch can show the welcome again.
void AppDelegate::showFirstWelcome() {
    if (!welcomeFirst()) return;
    tidyUI().showWelcome(
        true, [this] { return permissionStatus(); },
        guard_.wrap([this] { platform_.defaults.set("welcomeDone", true); }));
}

void AppDelegate::showWelcomeAgain() {
    // The empty callback leaves welcomeDone as it is.
    if (platform_.panels) tidyUI().showWelcome(false, [this] { return permissionStatus(); }, {});
}

void AppDelegate::showAbout() {
    if (!platform_.info) return;
    const std::string website = build::kWebsite;
    const std::string host = website.substr(website.find("://") + 3);
    std::filesystem::path icon;
    // A copy that is not an installed one takes its picture from the packaging folder beside the
    // asset root; otherwise icon stays an empty path.
    if (login_ && !isInstalledCopy(platform_.login->program()))
        icon = assetRoot_ / ".." / "packaging" / "icons" / "hicolor" / "256x256" / "apps" /
               (std::string(build::kBundleId) + ".png");
    platform_.info->showAbout({"Nivora", appVersion(build::kVersion, build::kBuildNumber),
                               "A snow globe for your desktop.", website, host, icon});
}

void AppDelegate::sendFeedback() {
    if (!platform_.info) return;
    platform_.info->openUri(feedbackMailto(build::kSupportMail,
                                           appVersion(build::kVersion, build::kBuildNumber),
                                           platform_.info->systemDescription()));
}

void AppDelegate::selfTest() {
    if (!options_.has("--selftest")) return;
    // Has to run after addShelfCommands, since the test looks for the registered command.
    if (!commands_.has("make-shelf")) {
        const char* refusal =
            "--selftest makes a shelf, and this build has no shelves yet: ignored";
        log.warning(refusal);
        std::fprintf(stderr, "nivora: %s\n", refusal);
        return;
    }
    platform_.main.after(6.0, guard_.wrap([this] { commands_.run("make-shelf", std::nullopt); }));
}

}  // namespace nivora
