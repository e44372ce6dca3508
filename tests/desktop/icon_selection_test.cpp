/*
 * A desk of five icons is clicked and rubber-banded, and the names of the selected icons are read
 * back from the icons themselves. The selected flags live in the icon vector, while IconSelection
 * carries what one gesture leaves for the next, so each scenario keeps one vector and one
 * selection together from start to end. A band begins with beginBand, which takes the modifiers,
 * and then follows the pointer through band.
 */
#include "desktop/icon_selection.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

using Names = std::vector<std::string>;

// Two columns: a, b, c down the first; d, e down the second.
std::vector<LayerIcon> desk() {
    auto icon = [](const char* name, double x, double y) {
        return LayerIcon{{name, false}, {x, y}, false};
    };
    // The order differs from column order, so the shift cases show which one a run follows. By
    // position e (2) and b (3) are neighbours and nothing else would be taken; down the columns
    // the run from b to e also holds c and d.
    return {icon("d", 158, 52), icon("a", 58, 52), icon("e", 158, 164), icon("b", 58, 164),
            icon("c", 58, 276)};
}

// An absent name gives nullopt, which click takes as the empty desktop, so a misspelt name in a
// step would act as a click beside the icons.
std::optional<std::size_t> at(const std::vector<LayerIcon>& icons, const std::string& name) {
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (icons[i].entry.name == name) return i;
    return std::nullopt;
}

struct Step {
    const char* icon;  // nullptr: the empty desktop
    Modifiers mods;
};
struct Case {
    const char* what;
    std::vector<Step> steps;
    Names selected;  // in the icons' order
};

TEST(IconSelection, Clicks) {
    const Case cases[] = {
        {"one click selects one", {{"b", {}}}, {"b"}},
        {"another click moves it", {{"b", {}}, {"e", {}}}, {"e"}},
        {"control adds", {{"b", {}}, {"e", {true, false}}}, {"e", "b"}},
        {"control again removes", {{"b", {}}, {"e", {true, false}}, {"b", {true, false}}}, {"e"}},
        {"shift takes the run in column order",
         {{"b", {}}, {"e", {false, true}}},
         {"d", "e", "b", "c"}},
        {"shift backwards", {{"d", {}}, {"a", {false, true}}}, {"d", "a", "b", "c"}},
        {"the empty desktop clears", {{"b", {}}, {nullptr, {}}}, {}},
        {"control on the empty desktop keeps", {{"b", {}}, {nullptr, {true, false}}}, {"b"}},
    };
    for (const Case& c : cases) {
        // Clicks change the flags in the icons, so every case needs a new desk as well as a new
        // selection.
        auto icons = desk();
        IconSelection selection;
        for (const Step& step : c.steps)
            selection.click(icons, step.icon ? at(icons, step.icon) : std::nullopt, step.mods);
        EXPECT_EQ(selectedNames(icons), c.selected) << c.what;
    }
}

TEST(IconSelection, RubberBandSelectsWhatItTouches) {
    auto icons = desk();
    IconSelection selection;
    selection.beginBand(icons, {});
    // The second corner lies up and left of the first, which gives x 20 to 40 and y 150 to 250.
    // The centres at x 58 are outside, so b and c count as touched by their extent.
    selection.band(icons, bandRect({40, 250}, {20, 150}));
    EXPECT_EQ(selectedNames(icons), (Names{"b", "c"}));
    // Shrinking the band lets go again.
    selection.band(icons, bandRect({40, 250}, {30, 240}));
    EXPECT_EQ(selectedNames(icons), (Names{"c"}));
}

TEST(IconSelection, ABandWithControlAddsToTheSelection) {
    auto icons = desk();
    IconSelection selection;
    selection.click(icons, at(icons, "d"), {});
    selection.beginBand(icons, {true, false});
    selection.band(icons, bandRect({20, 260}, {40, 300}));
    // d stays selected although the band, at x 20 to 40, is far from its centre at 158.
    EXPECT_EQ(selectedNames(icons), (Names{"d", "c"}));
}

TEST(IconSelection, AllAndNone) {
    auto icons = desk();
    IconSelection selection;
    selection.selectAll(icons);
    EXPECT_EQ(selectedNames(icons).size(), icons.size());
    selection.clear(icons);
    EXPECT_TRUE(selectedNames(icons).empty());
}

}  // namespace
}  // namespace nivora
