/*
 * Stands in for the desktop session. The code under test calls the overridden interface methods,
 * which mostly store their arguments and callbacks in public fields; a test reads those fields or
 * sets the answers the doubles give. Events travel the other way through helpers such as
 * activate(), choose(), announce() and press(), which call the stored callbacks directly, before
 * they return. The program therefore has to publish, show or register before a test can trigger
 * anything. The doubles share no state with each other.
 */
#pragma once
// Test doubles of the program's place in the session: the published actions, the tray, the power
// state, the hot keys, the login item, the informational windows and the preferences window.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "support/recording_panels.hpp"

namespace nivora::test {

class RecordingActions : public AppActions {
  public:
    std::vector<ActionDeclaration> declarations;
    ActionCheck check;
    ActionRun run;
    int quits = 0;
    std::function<void()> activated;

    void publish(std::vector<ActionDeclaration> actions, ActionCheck c, ActionRun r) override {
        declarations = std::move(actions);
        check = std::move(c);
        run = std::move(r);
    }
    void quit() override { ++quits; }
    void onActivate(std::function<void()> a) override { activated = std::move(a); }
    void setState(const std::string& name, const Value& state) override { states[name] = state; }
    std::map<std::string, Value> states;  // as last set after the publishing
    // As the bus delivers it: checked first, run only when accepted.
    Expected<> activate(const std::string& name, const std::optional<Value>& parameter = {}) {
        // A refused check goes back to the caller and run is not reached. Both callbacks are empty
        // until publish(), and calling an empty std::function throws.
        auto checked = check(name, parameter);
        if (checked) run(name, parameter);
        return checked;
    }
};

class RecordingPreferences : public PreferencesWindow {
  public:
    // Set by show() and cleared by no method here: a test sets it to false to play a closed
    // window, after which update() leaves pages untouched.
    bool open = false;
    int shown = 0;
    PreferencePages pages;
    std::function<void(const MenuItem&)> chosen;

    void show(const PreferencePages& p, std::function<void(const MenuItem&)> c) override {
        open = true;
        ++shown;
        pages = p;
        chosen = std::move(c);
    }
    void update(const PreferencePages& p) override {
        if (open) pages = p;
    }
    bool isOpen() const override { return open; }
    // Keeps the size and the callback without calling it; a test has to invoke closed itself.
    void remember(WindowSize s, std::function<void(WindowSize)> c) override {
        size = s;
        closed = std::move(c);
    }
    WindowSize size;
    std::function<void(WindowSize)> closed;
    // The control of this title, anywhere in the pages; null when there is none.
    const PreferenceControl* find(const std::string& title) const {
        // The pointer leads into pages, so a later show(), or an update() while open, can make it
        // stale.
        for (const PreferencePage& page : pages)
            if (const PreferenceControl* c = find(title, page.controls)) return c;
        return nullptr;
    }

  private:
    static const PreferenceControl* find(const std::string& title,
                                         const std::vector<PreferenceControl>& controls) {
        // Depth first: a control is compared before its children, and its whole subtree before the
        // next sibling, so the first match in that order wins.
        for (const PreferenceControl& c : controls) {
            if (c.title == title) return &c;
            if (const PreferenceControl* inside = find(title, c.children)) return inside;
        }
        return nullptr;
    }
};

// The item reached through these titles, from the top of the menu; null when there is none.
inline const MenuItem* findItem(const Menu& menu, const std::vector<std::string>& titles) {
    // Each title is looked up in the submenu of the item before it: {"Sort", "By name"} finds
    // "Sort" at the top, then "By name" inside it. No titles at all give null. The result points
    // into the caller's menu and must not outlive it.
    const Menu* level = &menu;
    const MenuItem* found = nullptr;
    for (const std::string& title : titles) {
        found = nullptr;
        // The loop runs on after a match, so of equal titles on one level the last is taken.
        for (const MenuItem& item : *level)
            if (item.title == title) found = &item;
        if (!found) return nullptr;
        level = &found->submenu;
    }
    return found;
}

class RecordingTray : public Tray {
  public:
    StatusIcon icon;
    Menu menu;
    int shown = 0;
    std::function<void(const MenuItem&)> chosen;

    void show(const StatusIcon& i, const Menu& m, std::function<void(const MenuItem&)> c) override {
        icon = i;
        menu = m;
        chosen = std::move(c);
        ++shown;
    }
    const MenuItem* find(const std::vector<std::string>& titles) const {
        return findItem(menu, titles);
    }
    // Needs an earlier show() and titles that lead to an item.
    void choose(const std::vector<std::string>& titles) const { chosen(*find(titles)); }
};

class FakePower : public Power {
  public:
    bool battery = false;
    bool saver = false;
    bool locked = false;
    // Mutable so that the const query can count itself.
    mutable int batteryQueries = 0;

    bool onBattery() const override {
        ++batteryQueries;
        return battery;
    }
    bool lowPowerMode() const override { return saver; }
    bool screenLocked() const override { return locked; }
    void onChange(std::function<void()> handler) override { handler_ = std::move(handler); }
    // A change the system announces at once.
    void announce() {
        // Setting the fields alone notifies nobody; set them first, then announce, so that the
        // handler reads the new values.
        if (handler_) handler_();
    }

  private:
    std::function<void()> handler_;
};

class FakeHotKeys : public HotKeys {
  public:
    struct Key {
        char key;
        std::uint32_t modifiers;
        std::function<void()> onPress;
    };
    std::map<int, Key> keys;
    std::map<char, int> refused;  // keys another program holds, with the status they give

    int add(int id, char key, std::uint32_t modifiers, const std::string&,
            std::function<void()> onPress) override {
        // Stored even when the key is refused; a repeated id replaces its earlier entry.
        keys[id] = Key{key, modifiers, std::move(onPress)};
        // With refused holding 'g' and 5, add() for 'g' returns 5 and press('g') runs nothing.
        auto it = refused.find(key);
        return it == refused.end() ? 0 : it->second;
    }
    void press(char key) {
        // Runs the action of each id registered for the key, whatever its modifiers.
        for (auto& [id, k] : keys)
            if (k.key == key && refused.count(key) == 0) k.onPress();
    }
};

class FakeLoginItem : public LoginItem {
  public:
    explicit FakeLoginItem(std::filesystem::path autostart, std::filesystem::path program)
        : entry(std::move(autostart)), executable(std::move(program)) {}
    std::filesystem::path entry;
    std::filesystem::path executable;

    // The service answers no throughout, which leaves fallbackFile() as the way to start at login.
    bool serviceAvailable() const override { return false; }
    bool serviceEnabled() const override { return false; }
    bool setServiceEnabled(bool) override { return false; }
    std::filesystem::path fallbackFile() const override { return entry; }
    std::filesystem::path program() const override { return executable; }
};

class RecordingInfoWindows : public InfoWindows {
  public:
    std::vector<AboutInfo> abouts;
    std::vector<std::string> opened;

    void showAbout(const AboutInfo& about) override { abouts.push_back(about); }
    void openUri(const std::string& uri) override { opened.push_back(uri); }
    std::string systemDescription() const override { return "Test OS 1, Test Machine"; }
};

}  // namespace nivora::test
