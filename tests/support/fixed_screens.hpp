#pragma once
// Screens that never change: one 1440 x 900 screen unless a test says otherwise.
#include "platform/screens.hpp"

namespace nivora::test {

class FixedScreens : public Screens {
public:
    std::vector<Screen> screens = {Screen{{0, 0, 1440, 900}, {0, 0, 1440, 875}, 1}};
    std::vector<Screen> list() const override { return screens; }
    void onChange(std::function<void()>) override {}
};

}  // namespace nivora::test
