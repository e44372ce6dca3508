#pragma once
// The globe settings of this run: loaded through the settings table, changed by the menu's
// commands, stored without the command line's overrides, and told to every observer.
#include <string>
#include <vector>

#include "base/life_guard.hpp"
#include "base/value.hpp"
#include "menu/commands.hpp"
#include "platform/settings_store.hpp"
#include "settings/options.hpp"

namespace nivora {

// Whatever shows the settings (wallpaper windows, mound overlays, the menu) hears of each change.
class SettingsObserver {
  public:
    virtual ~SettingsObserver() = default;
    virtual void settingsChanged(const Dict& settings) = 0;
};

class SettingsController {
  public:
    SettingsController(SettingsStore& defaults, const Options& options, Commands& commands);

    const Dict& current() const { return settings_; }
    double number(const std::string& key) const;
    bool flag(const std::string& key) const;
    // The GPU engine may draw the globe.
    bool useGpu() const { return useGpu_; }

    // Observers hear of every load, change and announcement, in the order they were added.
    void observe(SettingsObserver& observer) { observers_.push_back(&observer); }
    // Reads the stored settings and the command line's overrides anew.
    void load();
    // Takes what someone else stored since, the command line's overrides still winning, and tells
    // the observers when that changes anything.
    void reload();
    // Tells every observer the settings as they are.
    void announce();
    // Sets one setting, stores them all and tells the observers.
    void change(const std::string& key, Value value);

    // The menu's commands; the argument is the chosen item's represented object.
    void toggle(const Value& key);
    void setNumber(const Value& keyNumber);  // "key|value"
    void moveSlider(const Value& keyNumber);
    void reset();
    void chooseGlass(const Value& strength);
    void toggleAutoPlacement();
    void toggleZoom();

  private:
    void addCommands(Commands& commands);
    void store();

    SettingsStore& defaults_;
    const Options& options_;
    Dict settings_;
    Dict overrides_;  // the command line's settings: this run's only, never stored
    bool useGpu_ = true;
    std::vector<SettingsObserver*> observers_;
};

}  // namespace nivora
