/*
 * Reads and edits GNOME's custom shortcuts, which are stored in two parts: a list of paths under
 * the media-keys schema, and at each path an entry with a name, a command and a binding. Every
 * access goes through open(), which turns a missing schema into an error that TRY passes up. add()
 * and remove() work on the entries first and write the list last, so an early error return leaves
 * the list as it was.
 */
#include "platform/linux/gsettings_custom_shortcuts.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <memory>

namespace nivora {
namespace {

constexpr const char* kSchema = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char* kEntrySchema =
    "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr const char* kFolder = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";
constexpr const char* kList = "custom-keybindings";
// The keys remove() resets; read() and add() spell out the same three, so a change here concerns
// them too.
constexpr const char* kKeys[] = {"name", "command", "binding"};

using Settings = std::unique_ptr<GSettings, decltype(&g_object_unref)>;

// Without GNOME's settings daemon installed its schemas are missing, and GSettings would abort.
Expected<Settings> open(const char* schema, const std::string& path = {}) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* found =
        source ? g_settings_schema_source_lookup(source, schema, TRUE) : nullptr;
    if (!found)
        return fail("GNOME's keyboard shortcuts are not installed (no schema " +
                    std::string(schema) + ")");
    g_settings_schema_unref(found);
    // The entry schema has no fixed path of its own, so it needs one given; the media-keys schema
    // brings its own.
    return Settings(
        path.empty() ? g_settings_new(schema) : g_settings_new_with_path(schema, path.c_str()),
        g_object_unref);
}

std::vector<std::string> paths(GSettings* keys) {
    gchar** all = g_settings_get_strv(keys, kList);
    std::vector<std::string> out(all, all + g_strv_length(all));
    g_strfreev(all);
    return out;
}

Expected<> setPaths(GSettings* keys, const std::vector<std::string>& list) {
    // Holds borrowed pointers into the list's strings, closed by the null that GSettings expects
    // at the end.
    std::vector<const char*> strv;
    for (const std::string& path : list) strv.push_back(path.c_str());
    strv.push_back(nullptr);
    if (!g_settings_set_strv(keys, kList, strv.data()))
        return fail("GNOME's list of keyboard shortcuts cannot be written");
    // GSettings may write asynchronously; this blocks until the pending writes are done, those to
    // the entries included.
    g_settings_sync();
    return {};
}

std::string text(GSettings* entry, const char* key) {
    gchar* value = g_settings_get_string(entry, key);
    std::string out = value;
    g_free(value);
    return out;
}

Expected<CustomShortcut> read(const std::string& path) {
    Settings entry = TRY(open(kEntrySchema, path));
    return CustomShortcut{text(entry.get(), "name"), text(entry.get(), "command"),
                          text(entry.get(), "binding")};
}

}  // namespace

// A missing schema gives an empty list rather than an error, and an entry that cannot be read is
// skipped.
std::vector<CustomShortcut> GsettingsCustomShortcuts::list() const {
    std::vector<CustomShortcut> out;
    auto keys = open(kSchema);
    if (!keys) return out;
    for (const std::string& path : paths(keys->get()))
        if (auto shortcut = read(path)) out.push_back(*shortcut);
    return out;
}

Expected<> GsettingsCustomShortcuts::add(const std::vector<CustomShortcut>& shortcuts) {
    Settings keys = TRY(open(kSchema));
    std::vector<std::string> list = paths(keys.get());
    int next = 0;
    for (const CustomShortcut& shortcut : shortcuts) {
        std::string path;
        // The number runs on from one shortcut to the next and skips paths in use: with nivora0
        // and nivora2 listed, two new shortcuts get nivora1 and nivora3.
        do path = std::string(kFolder) + "nivora" + std::to_string(next++) + "/";
        while (std::ranges::find(list, path) != list.end());
        Settings entry = TRY(open(kEntrySchema, path));
        g_settings_set_string(entry.get(), "name", shortcut.name.c_str());
        g_settings_set_string(entry.get(), "command", shortcut.command.c_str());
        g_settings_set_string(entry.get(), "binding", shortcut.binding.c_str());
        list.push_back(path);
    }
    return setPaths(keys.get(), list);
}

Expected<> GsettingsCustomShortcuts::remove(const std::vector<CustomShortcut>& shortcuts) {
    Settings keys = TRY(open(kSchema));
    std::vector<std::string> kept;
    for (const std::string& path : paths(keys.get())) {
        auto shortcut = read(path);
        // An entry that cannot be read is kept, since nothing shows that it matches. Each path is
        // compared, so duplicates of a given shortcut all go.
        if (!shortcut || std::ranges::find(shortcuts, *shortcut) == shortcuts.end()) {
            kept.push_back(path);
            continue;
        }
        Settings entry = TRY(open(kEntrySchema, path));
        // Dropping the path from the list would leave the values stored there, and add() may use
        // the same path again.
        for (const char* key : kKeys) g_settings_reset(entry.get(), key);
    }
    return setPaths(keys.get(), kept);
}

}  // namespace nivora
