#pragma once
// A small window telling how a long copy or move goes, with a Cancel button.
#include <functional>
#include <memory>
#include <string>

namespace nivora {

struct ProgressShown {
    std::string heading;  // what is being done now: "Copying “film.mkv”"
    std::string detail;   // how far: "120 MB of 400 MB"
    double fraction = 0;  // of the whole, 0 to 1
};

class ProgressWindow {
  public:
    virtual ~ProgressWindow() = default;  // closes the window
    // The first shows the window.
    virtual void show(const ProgressShown& progress) = 0;
};

class ProgressWindows {
  public:
    virtual ~ProgressWindows() = default;
    // cancel runs on the main loop when the user asks to stop (the button, Escape, closing).
    virtual std::unique_ptr<ProgressWindow> create(std::function<void()> cancel) = 0;
};

}  // namespace nivora
