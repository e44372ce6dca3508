// GNOME's custom keyboard shortcuts, written by "Set up keyboard shortcuts" in GSettings' memory
// store: the hot keys' actions added once after the user's own shortcuts, taken away again by
// the same command, the user's own left alone.
#include "platform/linux/gsettings_custom_shortcuts.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/shortcut_setup.hpp"

namespace nivora {
namespace {

constexpr const char* kKeys = "org.gnome.settings-daemon.plugins.media-keys";

class CustomShortcutsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Before GSettings picks its store; nothing else in this program uses GSettings.
        g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        GSettingsSchema* schema =
            source ? g_settings_schema_source_lookup(source, kKeys, TRUE) : nullptr;
        if (!schema) GTEST_SKIP() << "GNOME's settings daemon schemas are not installed";
        g_settings_schema_unref(schema);
        keys = g_settings_new(kKeys);
        g_settings_reset(keys, "custom-keybindings");
    }
    void TearDown() override {
        if (keys) g_object_unref(keys);
    }
    // What the command did; nothing when it failed.
    std::optional<ShortcutChange> toggle(const std::string& applicationId) {
        auto changed = toggleCustomShortcuts(shortcuts, applicationId);
        if (!changed) return std::nullopt;
        return *changed;
    }
    GSettings* keys = nullptr;
    GsettingsCustomShortcuts shortcuts;
};

TEST_F(CustomShortcutsTest, AddedOnceAfterTheUsersOwnAndTakenAwayAgain) {
    const CustomShortcut own{"Terminal", "gnome-terminal", "<Super>t"};
    ASSERT_TRUE(shortcuts.add({own}));
    ASSERT_EQ(shortcuts.list(), std::vector{own});

    ASSERT_EQ(toggle("io.nivora.Test"), ShortcutChange::added);
    const auto added = shortcuts.list();
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0], own);
    EXPECT_EQ(added[1].command, "gapplication action io.nivora.Test make-shelf");
    EXPECT_EQ(added[1].binding, "<Control><Alt>s");
    EXPECT_EQ(added[2].command, "gapplication action io.nivora.Test bury-selected");
    EXPECT_EQ(added[3].command, "gapplication action io.nivora.Test toggle-zoom");
    // Each under a path of its own, none taking the user's.
    gchar** paths = g_settings_get_strv(keys, "custom-keybindings");
    ASSERT_EQ(g_strv_length(paths), 4u);
    for (guint i = 0; i < 4; ++i)
        for (guint j = i + 1; j < 4; ++j) EXPECT_STRNE(paths[i], paths[j]);
    g_strfreev(paths);

    // The same command again takes ours away; another program's actions are not ours.
    ASSERT_EQ(toggle("io.nivora.Test"), ShortcutChange::removed);
    EXPECT_EQ(shortcuts.list(), std::vector{own});
    ASSERT_EQ(toggle("io.nivora.Test"), ShortcutChange::added);
    ASSERT_EQ(toggle("io.nivora.Other"), ShortcutChange::added);
    EXPECT_EQ(shortcuts.list().size(), 7u) << "each application's own";
}

}  // namespace
}  // namespace nivora
