#pragma once
// The labelled values the menu offers for the settings it does not show as plain toggles.
#include <string>
#include <vector>

namespace nivora {

struct LevelChoice {
    std::string label;
    double value;
};

extern const std::vector<LevelChoice> amountChoices;        // "snow"
extern const std::vector<LevelChoice> speedChoices;         // "fallSpd"
extern const std::vector<LevelChoice> glassChoices;         // the glass strengths
extern const std::vector<LevelChoice> frostChoices;         // "frost"
extern const std::vector<LevelChoice> snowStartsChoices;    // "ageStart"
extern const std::vector<LevelChoice> mostlyBuriedChoices;  // "ageFull"
extern const std::vector<LevelChoice> snowDepthChoices;     // "ageDepth"
extern const std::vector<LevelChoice> tidyAgeChoices;       // "tidyDays"
extern const std::vector<LevelChoice> peekChoices;          // "peek"

// A slider of the desktop the tray shows as a list of steps.
struct SliderRange {
    std::string key;
    double min;
    double max;
};
extern const std::vector<SliderRange> sliderRanges;  // "zoom", "gx", "gy"
const SliderRange* sliderRange(const std::string& key);
// The steps of a slider's range, 0.1 apart, both ends included.
std::vector<double> sliderSteps(const SliderRange& range);

}  // namespace nivora
