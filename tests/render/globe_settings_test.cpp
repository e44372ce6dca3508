/*
 * Checks how a dictionary of loosely typed values becomes the renderer's typed settings. Each test
 * reads a small dictionary and compares fields with fixed values or with a read of the
 * application's default table. Missing keys and refused values have to end in the same place, the
 * default, and no value is converted from another type.
 */
#include "render/globe_settings.hpp"

#include <gtest/gtest.h>

#include "settings/setting_table.hpp"

namespace nivora {
namespace {

TEST(GlobeSettings, MissingKeysReadTheApplicationsDefaults) {
    const GlobeSettings read = GlobeSettings::read({});
    // The defaults pass through the same reader, so both sides get the same conversion to float.
    const GlobeSettings defaults = GlobeSettings::read(defaultSettings());
    EXPECT_EQ(read.scene, "christmas");
    EXPECT_EQ(read.fall, defaults.fall);
    EXPECT_EQ(read.stand, defaults.stand);
    EXPECT_FLOAT_EQ(read.snow, 1.8f);
    EXPECT_FLOAT_EQ(read.gx, defaults.gx);
    EXPECT_EQ(read.avoid, true);
    EXPECT_EQ(read.reduceMotion, false);
}

// A value the settings table refuses (another type, out of range) reads as the default.
TEST(GlobeSettings, ValuesTheTableRefusesReadAsTheDefault) {
    struct Case {
        const char* key;
        Value value;
        // A row sets one of these two member pointers and leaves the other null, which selects the
        // check in the loop. For a truth value, expected is 0 or 1.
        float GlobeSettings::*number;
        bool GlobeSettings::*truth;
        float expected;
    };
    // Types are not mixed: true for snow does not become 1 but reads as 1.8, and 0.0 for fog does
    // not become false but reads as true. Out of range values are not clamped either: -5 for snow
    // gives 1.8, not the lower limit.
    const Case cases[] = {
        {"snow", 0.5, &GlobeSettings::snow, nullptr, 0.5f},
        {"snow", true, &GlobeSettings::snow, nullptr, 1.8f},
        {"snow", "lots", &GlobeSettings::snow, nullptr, 1.8f},
        {"snow", -5.0, &GlobeSettings::snow, nullptr, 1.8f},
        {"zoom", 1e308, &GlobeSettings::zoom, nullptr, 1},
        {"zoom", -0.7, &GlobeSettings::zoom, nullptr, -0.7f},
        {"fallSpd", 2.0, &GlobeSettings::fallSpeed, nullptr, 2},
        {"fx", false, nullptr, &GlobeSettings::fx, 0},
        {"fog", 0.0, nullptr, &GlobeSettings::fog, 1},
        {"manual", true, nullptr, &GlobeSettings::manual, 1},
        {"avoid", "no", nullptr, &GlobeSettings::avoid, 1},
    };
    for (const Case& c : cases) {
        const GlobeSettings s = GlobeSettings::read({{c.key, c.value}});
        if (c.number) {
            EXPECT_FLOAT_EQ(s.*c.number, c.expected) << c.key;
        }
        if (c.truth) {
            EXPECT_EQ(s.*c.truth, c.expected != 0) << c.key;
        }
    }
    EXPECT_EQ(GlobeSettings::read({{"scene", "tokyo"}}).scene, "tokyo");
    // The right type is not enough; a name the table does not know falls back as well.
    EXPECT_EQ(GlobeSettings::read({{"scene", "atlantis"}}).scene, "christmas");
    EXPECT_EQ(GlobeSettings::read({{"room", 1.0}}).room, "dusk");
}

}  // namespace
}  // namespace nivora
