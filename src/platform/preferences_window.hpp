#pragma once
// The preferences window: the menu's settings laid out as controls, described by the core as data;
// the platform shows them and reports the item a control chose.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/tray.hpp"

namespace nivora {

struct PreferenceControl {
    enum class Kind { gallery, choice, slider, onOff, button, text, group };
    Kind kind = Kind::text;
    std::string title{};
    // onOff and button: the item it runs.
    MenuItem item{};
    // gallery and choice: the items to choose from, the current one ticked; slider: its steps in
    // ascending order, the nearest ticked.
    Menu choices{};
    std::vector<std::filesystem::path> pictures{};  // gallery: each choice's picture
    std::vector<double> values{};                   // slider: each step's value
    std::vector<PreferenceControl> children{};      // group
};

struct PreferencePage {
    std::string title;
    std::vector<PreferenceControl> controls{};
};

using PreferencePages = std::vector<PreferencePage>;

struct WindowSize {
    int width = 0;
    int height = 0;
};

class PreferencesWindow {
  public:
    virtual ~PreferencesWindow() = default;
    // Shows the window, or raises the open one; chosen runs on the main loop with the item a
    // control chose.
    virtual void show(const PreferencePages& pages,
                      std::function<void(const MenuItem&)> chosen) = 0;
    // The open window shows these pages; nothing while it is closed.
    virtual void update(const PreferencePages& pages) = 0;
    virtual bool isOpen() const = 0;
    // The size to open at, before the first show; closed hears the size the user left it at.
    virtual void remember(WindowSize size, std::function<void(WindowSize)> closed) = 0;
};

}  // namespace nivora
