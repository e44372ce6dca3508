/*
 * Holds constant lists that pair a label with the number it stands for, and turns a slider's range
 * into a list of steps. A caller looks up a range by its key with sliderRange and passes it to
 * sliderSteps. The lists are filled during static initialisation, so initialisers of globals in
 * other files must not rely on them.
 */
#include "menu/menu_choices.hpp"

#include <cmath>

namespace nivora {

const std::vector<LevelChoice> amountChoices = {
    {"None", 0}, {"Light", 0.9}, {"Normal", 1.8}, {"Heavy", 3.6}, {"Very heavy", 5.5}};
const std::vector<LevelChoice> speedChoices = {
    {"Very slow", 0.45}, {"Slow", 0.7}, {"Normal", 1.0}, {"Fast", 1.4}, {"Very fast", 2.0}};
const std::vector<LevelChoice> glassChoices = {{"Glass strength: Off", 0},
                                               {"Glass strength: Light", 0.45},
                                               {"Glass strength: Normal", 0.8},
                                               {"Glass strength: Strong", 1.2}};
const std::vector<LevelChoice> frostChoices = {
    {"Off", 0},      {"Very light", 0.4},  {"Light", 0.7},  {"Normal", 1.0},
    {"Strong", 1.5}, {"Very strong", 2.0}, {"Maximum", 2.8}};
const std::vector<LevelChoice> snowStartsChoices = {
    {"3 days", 3}, {"1 week", 7}, {"2 weeks", 14}, {"3 weeks", 21}, {"1 month", 30}};
const std::vector<LevelChoice> mostlyBuriedChoices = {{"2 weeks", 14},  {"3 weeks", 21},
                                                      {"1 month", 30},  {"6 weeks", 45},
                                                      {"2 months", 60}, {"3 months", 90}};
const std::vector<LevelChoice> snowDepthChoices = {
    {"Just a dusting", 0.35}, {"Light", 0.55}, {"Medium", 0.8}, {"Deep", 1.0}};
const std::vector<LevelChoice> tidyAgeChoices = {{"1 week", 7},   {"2 weeks", 14}, {"3 weeks", 21},
                                                 {"1 month", 30}, {"6 weeks", 45}, {"2 months", 60},
                                                 {"3 months", 90}};
// Not in rising order, unlike the lists above: the smallest value comes last, so code must not
// take the last entry for the maximum.
const std::vector<LevelChoice> peekChoices = {
    {"2.5 seconds", 2.5}, {"15 seconds", 15}, {"Until I move away", 0.3}};

const std::vector<SliderRange> sliderRanges = {{"zoom", -0.7, 1}, {"gx", 0, 1}, {"gy", 0, 1}};

const SliderRange* sliderRange(const std::string& key) {
    for (const SliderRange& range : sliderRanges)
        if (range.key == key) return &range;
    // Null tells the caller that the key has no slider. A pointer returned above stays valid, as
    // the list is constant.
    return nullptr;
}

std::vector<double> sliderSteps(const SliderRange& range) {
    std::vector<double> steps;
    // Rounding absorbs the error of the multiplication, so -0.7 gives exactly -7. An end that is
    // no multiple of 0.1 would move: 0.25 becomes 0.3.
    const long first = std::lround(range.min * 10), last = std::lround(range.max * 10);
    // Counting whole tenths keeps errors from adding up and makes sure that the last step is
    // reached. "zoom" runs from -7 to 10, which gives 18 steps; "gx" gives 11.
    for (long tenth = first; tenth <= last; ++tenth) steps.push_back(double(tenth) / 10);
    return steps;
}

}  // namespace nivora
