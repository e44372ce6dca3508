// The help text names every id of the catalogue it lists, and stays inside its width.
#include "app/usage.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/scene_catalogue.hpp"

namespace nivora {
namespace {

TEST(Usage, NamesEveryIdOfTheCatalogue) {
    const std::string text = usageText();
    for (const auto& scene : sceneList) EXPECT_NE(text.find(" " + scene.id), std::string::npos);
    for (const auto& fall : fallKinds) EXPECT_NE(text.find(" " + fall.id), std::string::npos);
    for (const auto& room : rooms) EXPECT_NE(text.find(" " + room.id), std::string::npos);
    for (const auto& look : looks) EXPECT_NE(text.find(" " + look.theme), std::string::npos);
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
