/*
 * Turns the ids of scenes, rooms, stands and looks into ids the catalogue knows, and those into
 * labels, pages and picture paths. The resolve functions come first: an unknown id becomes a
 * fallback instead of an error. Most picture functions resolve their id and then put it into a
 * path pattern. The fallbacks take the first entry of a list, so those lists must not be empty.
 */
#include "settings/scene_catalogue.hpp"

#include <algorithm>

namespace nivora {

namespace {

bool listed(const std::vector<Choice>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const Choice& c) { return c.id == id; });
}

// Replaces the first "{id}", whose length is the 4 below; a pattern without it comes back
// unchanged.
std::string withId(std::string pattern, const std::string& id) {
    const auto at = pattern.find("{id}");
    if (at != std::string::npos) pattern.replace(at, 4, id);
    return pattern;
}

}  // namespace

std::string resolveScene(const std::string& scene) {
    return sceneTable.count(scene) ? scene : sceneList.front().id;
}

// Any word but "auto" is returned unchecked, so an unknown kind passes through.
std::string resolveFall(const std::string& fall, const std::string& scene) {
    if (fall != "auto") return fall;
    auto it = sceneTable.find(scene);
    return it == sceneTable.end() ? fallKinds.front().id : it->second.fall;
}

std::string resolveRoom(const std::string& room) {
    return listed(rooms, room) ? room : rooms.front().id;
}

// A word that is not in stands leads to the scene's own stand, and to the first stand when the
// scene has none.
std::string resolveStand(const std::string& stand, const std::string& scene) {
    if (std::find(stands.begin(), stands.end(), stand) != stands.end()) return stand;
    auto it = standTable.find(scene);
    return it == standTable.end() ? stands.front() : it->second;
}

std::string sceneLabel(const std::string& scene) {
    auto it = std::find_if(sceneList.begin(), sceneList.end(),
                           [&](const Choice& c) { return c.id == scene; });
    return it == sceneList.end() ? sceneList.front().label : it->label;
}

// Matches by prefix, so an id such as "globe2" counts too, whereas pageForLook compares with the
// exact word "globe".
bool isGlobeLook(const std::string& theme) {
    return theme.rfind("globe", 0) == 0;
}

std::string pageForLook(const std::string& theme, const std::string& scene) {
    if (theme == "globe") return "winter5.html?scene=" + scene;
    auto it =
        std::find_if(looks.begin(), looks.end(), [&](const Look& l) { return l.theme == theme; });
    return it == looks.end() ? "shelves.html" : it->page;
}

std::string scenePicture(const std::string& scene) {
    return withId(picturePaths.scene, resolveScene(scene));
}
std::string sceneThumbnail(const std::string& scene) {
    return withId(picturePaths.sceneThumbnail, resolveScene(scene));
}
std::string lookThumbnail(const std::string& theme, const std::string& scene) {
    return isGlobeLook(theme) ? sceneThumbnail(scene) : withId(picturePaths.lookThumbnail, theme);
}
std::string roomPicture(const std::string& room) {
    return withId(picturePaths.room, resolveRoom(room));
}
// The id goes into the path as given, unlike a room's, so "auto" has to go through resolveStand
// first.
std::string standPicture(const std::string& stand) {
    return withId(picturePaths.stand, stand);
}

}  // namespace nivora
