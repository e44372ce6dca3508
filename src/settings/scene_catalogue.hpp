#pragma once
// The fixed vocabulary of what the globe can show, and how ids resolve. The tables are
// generated from scene_catalogue.json, which also feeds the pages and the picture build; in
// each list the first entry is the fallback for an id it does not know.
#include <map>
#include <string>
#include <vector>

namespace nivora {

struct SceneInfo {
    std::string fall;  // the scene's own kind of falling things
    bool foreground;   // the snowdrift picture is drawn over the scene
};

struct Choice {
    std::string label;
    std::string id;
};

struct HourChoice {
    std::string label;
    double hour;
};

struct Look {
    std::string label;  // empty for the looks reached only through "--theme"
    std::string theme;
    std::string page;  // under "app://local/"; empty for "globe", which uses the renderer
};

// Asset paths of the pictures under the asset root, "{id}" standing for the id.
struct PicturePaths {
    std::string scene;
    std::string room;
    std::string stand;
    std::string drift;           // the snowdrift over the scenes whose foreground flag is set
    std::string sceneThumbnail;  // the scene small, for a gallery
    std::string lookThumbnail;   // a look drawn by a page, photographed small for the gallery
};

extern const std::map<std::string, SceneInfo> sceneTable;
extern const std::map<std::string, std::string> standTable;
extern const std::vector<Choice> sceneList;
extern const std::vector<Choice> fallKinds;  // without the first "auto" entry
extern const std::vector<Choice> rooms;
extern const std::vector<std::string> stands;
extern const std::vector<HourChoice> globeSizes;  // label and "zoom" value
extern const std::vector<Choice> seasons;
extern const std::vector<Choice> weathers;
extern const std::vector<HourChoice> timesOfDay;
extern const std::vector<Look> looks;
extern const PicturePaths picturePaths;

std::string resolveScene(const std::string& scene);
std::string resolveFall(const std::string& fall, const std::string& scene);
std::string resolveRoom(const std::string& room);
std::string resolveStand(const std::string& stand, const std::string& scene);
// The menu label of a scene; "Christmas village" for an unknown id.
std::string sceneLabel(const std::string& scene);
bool isGlobeLook(const std::string& theme);
// The page a look loads; "winter5.html?scene=<id>" for the globe without the renderer.
std::string pageForLook(const std::string& theme, const std::string& scene);

std::string scenePicture(const std::string& scene);  // asset path, resolved scene
std::string sceneThumbnail(const std::string& scene);
// A look's picture in the gallery: the scene's for the globe, a photograph of the page else.
std::string lookThumbnail(const std::string& theme, const std::string& scene);
std::string roomPicture(const std::string& room);
std::string standPicture(const std::string& stand);

}  // namespace nivora
