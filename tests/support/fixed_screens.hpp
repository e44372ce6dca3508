#pragma once
// Screens that change only when a test says so: one 1440 x 900 screen to begin with, a 25-point
// panel along its top.
#include "platform/screens.hpp"

namespace nivora::test {

class FixedScreens : public Screens {
  public:
    std::vector<Screen> screens{Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 1}};
    std::vector<Screen> list() const override { return screens; }
    void onChange(std::function<void()> handler) override {
        handlers_.push_back(std::move(handler));
    }
    void change(std::vector<Screen> next) {
        screens = std::move(next);
        for (auto& handler : handlers_) handler();
    }

  private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace nivora::test
