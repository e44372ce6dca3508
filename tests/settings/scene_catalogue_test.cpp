/*
 * Checks the tables of scenes and the rules that turn stored or requested names into usable ones.
 * Unknown names fall back to a default, "auto" takes what belongs to the scene, and a known
 * explicit choice is kept.
 */
#include "settings/scene_catalogue.hpp"

#include <gtest/gtest.h>

namespace nivora {

TEST(SceneCatalogue, NineteenScenesEachWithFallForegroundAndStand) {
    ASSERT_EQ(sceneList.size(), 19u);
    int foregrounds = 0;
    for (const auto& scene : sceneList) {
        // These stop the test before at() below could throw for a scene that has no entry.
        ASSERT_TRUE(sceneTable.count(scene.id)) << scene.id;
        ASSERT_TRUE(standTable.count(scene.id)) << scene.id;
        const auto& info = sceneTable.at(scene.id);
        EXPECT_EQ(info.foreground, info.fall == "snow") << "the drift belongs to the snow scenes";
        foregrounds += info.foreground;
    }
    EXPECT_EQ(foregrounds, 8);
}

// Fall and stand are resolved from the scene name as given, so for "atlantis" they must fall back
// to christmas themselves and answer snow and walnut. "marble" is no known stand and gives way to
// the beach's driftwood. Names are case-sensitive: "Desk" becomes dusk.
TEST(SceneCatalogue, ResolutionRules) {
    struct Case {
        const char *scene, *fall, *stand, *room;
        const char *wantScene, *wantFall, *wantStand, *wantRoom;
    } cases[] = {
        {"kelp", "auto", "auto", "desk", "kelp", "bubbles", "driftwood", "desk"},
        {"atlantis", "auto", "auto", "Desk", "christmas", "snow", "walnut", "dusk"},
        {"beach", "rain", "auto", "dusk", "beach", "rain", "driftwood", "dusk"},
        {"beach", "auto", "marble", "", "beach", "glitter", "driftwood", "dusk"},
        {"kelp", "none", "walnut", "x", "kelp", "none", "walnut", "dusk"},
        {"cherry", "auto", "driftwood", "desk", "cherry", "petals", "driftwood", "desk"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolveScene(c.scene), c.wantScene) << c.scene;
        EXPECT_EQ(resolveFall(c.fall, c.scene), c.wantFall) << c.scene;
        EXPECT_EQ(resolveStand(c.stand, c.scene), c.wantStand) << c.scene;
        EXPECT_EQ(resolveRoom(c.room), c.wantRoom) << c.room;
    }
}

TEST(SceneCatalogue, LabelsPicturesAndPages) {
    EXPECT_EQ(sceneLabel("atlantis"), "Christmas village");
    EXPECT_EQ(sceneLabel("chapelbridge"), "Chapel Bridge");
    EXPECT_EQ(scenePicture("atlantis"), "/assets/winterland/scenes/christmas.webp");
    EXPECT_EQ(roomPicture("Desk"), "/assets/winterland/zoom/backdrop_dusk.webp");
    EXPECT_EQ(standPicture("driftwood"), "/assets/winterland/zoom/base_driftwood.webp");
    struct Case {
        const char *theme, *page;
    } pages[] = {{"globe", "winter5.html?scene=ocean"}, {"beach", "index.html"},
                 {"winterland", "winter2.html"},        {"globe-glass", "winter4.html?fog=glass"},
                 {"globe-old", "winter4.html"},         {"nonsense", "shelves.html"}};
    // The scene reaches the address only for "globe"; the other looks get a fixed page, and an
    // unknown one gets shelves.html.
    for (const auto& c : pages) EXPECT_EQ(pageForLook(c.theme, "ocean"), c.page) << c.theme;
    EXPECT_TRUE(isGlobeLook("globe-old"));
    EXPECT_FALSE(isGlobeLook("beach"));
}

}  // namespace nivora
