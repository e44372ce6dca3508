/*
 * Holds the tables of scenes, looks and other choices, and turns stored ids into ones that can be
 * shown. The resolve functions replace an unknown or automatic id by a default or by the scene's
 * own value, and the picture and page functions build paths from the result. The tables are filled
 * once at program start and are constant afterwards. A new scene needs a row in both the scene
 * list and the scene table, as the label comes from one and the fall from the other.
 */
#include "app/scene_catalogue.hpp"

#include <algorithm>

namespace nivora {

// The first row is also the default of the "scene" setting, so the order matters beyond the menu.
// It should stay the scene that resolveScene and sceneLabel fall back to.
const std::vector<Choice> sceneList = {
    {"Christmas village", "christmas"},
    {"Santa's workshop", "santa"},
    {"Alpine ski village", "alpine"},
    {"Log cabin by the lake", "cabin"},
    {"Castle", "castle"},
    {"Nativity", "nativity"},
    {"Paris", "paris"},
    {"New York", "newyork"},
    {"London", "london"},
    {"Tokyo", "tokyo"},
    {"Rome", "rome"},
    {"Beach island", "beach"},
    {"Cherry blossom Japan", "cherry"},
    {"Ocean reef", "ocean"},
    {"Village ice rink", "icerink"},
    {"Arctic camp", "arctic"},
    {"Chapel Bridge", "chapelbridge"},
    {"Sunken ruins", "ruins"},
    {"Kelp forest", "kelp"},
};

const std::map<std::string, SceneInfo> sceneTable = {
    {"christmas", {"snow", true}},    {"santa", {"snow", true}},
    {"alpine", {"snow", true}},       {"cabin", {"snow", true}},
    {"castle", {"snow", true}},       {"nativity", {"glitter", false}},
    {"paris", {"glitter", false}},    {"newyork", {"glitter", false}},
    {"london", {"glitter", false}},   {"tokyo", {"glitter", false}},
    {"rome", {"glitter", false}},     {"beach", {"glitter", false}},
    {"cherry", {"petals", false}},    {"ocean", {"bubbles", false}},
    {"icerink", {"snow", true}},      {"arctic", {"snow", true}},
    {"chapelbridge", {"snow", true}}, {"ruins", {"bubbles", false}},
    {"kelp", {"bubbles", false}},
};

// Built from sceneList, which has to stay above it: tables in one file are initialised from top to
// bottom. Each listed scene starts with walnut, then the four underwater and beach scenes are
// overwritten, so a new scene gets walnut without a row here.
const std::map<std::string, std::string> standTable = [] {
    std::map<std::string, std::string> table;
    for (const auto& scene : sceneList) table[scene.id] = "walnut";
    for (const char* id : {"beach", "ocean", "ruins", "kelp"}) table[id] = "driftwood";
    return table;
}();

const std::vector<Choice> fallKinds = {
    {"Snow", "snow"},       {"Rain", "rain"},       {"Leaves", "leaves"}, {"Petals", "petals"},
    {"Glitter", "glitter"}, {"Bubbles", "bubbles"}, {"None", "none"}};

const std::vector<Choice> rooms = {{"Room: blue workshop", "dusk"}, {"Room: warm desk", "desk"}};
const std::vector<std::string> stands = {"walnut", "driftwood"};
const std::vector<HourChoice> globeSizes = {{"Full screen", 1.0}, {"Globe on a stand", 0.0}};
const std::vector<Choice> seasons = {{"Follow the date", "auto"},
                                     {"Spring", "spring"},
                                     {"Summer", "summer"},
                                     {"Autumn", "autumn"},
                                     {"Winter", "winter"}};
const std::vector<Choice> weathers = {{"Automatic", "auto"}, {"Sunny", "sunny"},
                                      {"Cloudy", "cloudy"},  {"Rain", "rain"},
                                      {"Snow", "snow"},      {"Fog", "fog"}};
// The -1 lies outside the hours of a day, which keeps following the clock apart from the fixed
// hours.
const std::vector<HourChoice> timesOfDay = {
    {"Follow the clock", -1}, {"Morning", 10}, {"Golden hour", 18}, {"Night", 23}};

// The plain globe has an empty page because pageForLook answers it before searching here. The last
// two rows have no label but are still found by their theme.
const std::vector<Look> looks = {
    {"Cozy room (fixed painted shelves)", "room", "room.html"},
    {"Cozy library (shelves around icons)", "library", "library.html"},
    {"Garden (one bed per icon)", "garden", "garden.html"},
    {"Garden (merged plots)", "garden2", "garden2.html"},
    {"Winter village", "winter", "winter.html"},
    {"Beach", "beach", "index.html"},
    {"Winterland (ice lake)", "winterland", "winter2.html"},
    {"Winterland Village", "village", "winter3.html"},
    {"Winter Snowglobe", "globe", ""},
    {"Loose shelves", "shelves", "shelves.html"},
    {"", "globe-glass", "winter4.html?fog=glass"},
    {"", "globe-old", "winter4.html"},
};

// A scene counts as known when sceneTable has it; a removed or mistyped id becomes "christmas".
std::string resolveScene(const std::string& scene) {
    return sceneTable.count(scene) ? scene : "christmas";
}

std::string resolveFall(const std::string& fall, const std::string& scene) {
    // Only "auto" depends on the scene: "ocean" gives "bubbles" and an unknown scene gives "snow".
    // Other values, "none" among them, are returned unchecked.
    if (fall != "auto") return fall;
    auto it = sceneTable.find(scene);
    return it == sceneTable.end() ? "snow" : it->second.fall;
}

std::string resolveRoom(const std::string& room) {
    return room == "desk" ? "desk" : "dusk";
}

std::string resolveStand(const std::string& stand, const std::string& scene) {
    // Whatever is not one of the two stands, such as the default "auto", is decided by the scene:
    // "kelp" gives driftwood, "paris" walnut.
    if (stand == "walnut" || stand == "driftwood") return stand;
    auto it = standTable.find(scene);
    return it == standTable.end() ? "walnut" : it->second;
}

std::string sceneLabel(const std::string& scene) {
    auto it = std::find_if(sceneList.begin(), sceneList.end(),
                           [&](const Choice& c) { return c.id == scene; });
    return it == sceneList.end() ? "Christmas village" : it->label;
}

bool isGlobeLook(const std::string& theme) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: it holds for "globe", "globe-glass" and "globe-old", but not for "winterland".
    return theme.rfind("globe", 0) == 0;
}

std::string pageForLook(const std::string& theme, const std::string& scene) {
    // This page alone carries the scene in its address. The other looks take theirs from the
    // table, so "garden" gives garden.html, and an unknown theme gets the loose shelves.
    if (theme == "globe") return "winter5.html?scene=" + scene;
    auto it =
        std::find_if(looks.begin(), looks.end(), [&](const Look& l) { return l.theme == theme; });
    return it == looks.end() ? "shelves.html" : it->page;
}

std::string scenePicture(const std::string& scene) {
    return "/assets/winterland/scenes/" + resolveScene(scene) + ".webp";
}
std::string roomPicture(const std::string& room) {
    return "/assets/winterland/zoom/backdrop_" + resolveRoom(room) + ".webp";
}
// Unlike the scene and room pictures this does not resolve its argument: "auto" would give
// base_auto.webp, so pass it through resolveStand first.
std::string standPicture(const std::string& stand) {
    return "/assets/winterland/zoom/base_" + stand + ".webp";
}

}  // namespace nivora
