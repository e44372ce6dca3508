// The help text names every id of the catalogue it lists, and stays inside its width.
#include "app/usage.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace {

// The id as a word of its own: "globe" is not found inside "globe-old".
bool namesWord(const std::string& text, const std::string& id) {
    for (auto at = text.find(id); at != std::string::npos; at = text.find(id, at + 1)) {
        const char before = at == 0 ? ' ' : text[at - 1];
        const char after = at + id.size() < text.size() ? text[at + id.size()] : '\n';
        if (std::string(" (").find(before) != std::string::npos &&
            std::string(",);\n ").find(after) != std::string::npos)
            return true;
    }
    return false;
}

TEST(Usage, NamesEveryIdOfTheCatalogue) {
    const std::string text = usageText();
    for (const auto& scene : sceneList) EXPECT_TRUE(namesWord(text, scene.id)) << scene.id;
    for (const auto& fall : fallKinds) EXPECT_TRUE(namesWord(text, fall.id)) << fall.id;
    for (const auto& room : rooms) EXPECT_TRUE(namesWord(text, room.id)) << room.id;
    for (const auto& look : looks) EXPECT_TRUE(namesWord(text, look.theme)) << look.theme;
}

TEST(Usage, WrapsTheListsBesideTheirOptions) {
    std::istringstream lines(usageText());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), 92u) << line;
        if (line.starts_with("                    ")) {  // a continued option text
            EXPECT_NE(line[20], ' ') << line;
        }
    }
    EXPECT_GT(count, 20);
    EXPECT_NE(usageText().find("  --scene ID        show this scene (christmas, santa,"),
              std::string::npos);
    EXPECT_NE(usageText().find("  --theme ID        look: globe, room,"), std::string::npos);
}

}  // namespace
}  // namespace nivora
