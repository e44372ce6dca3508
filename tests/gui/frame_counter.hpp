#pragma once
// Counts the frames another program's window presents, through the X Damage extension: each
// frame drawn into the window damages it once.
#include <string>

typedef struct _XDisplay Display;

namespace nivora::test {

class FrameCounter {
  public:
    // The shown top-level window of this name on the display.
    FrameCounter(const std::string& display, const std::string& windowName);
    // This window, where several share a name (one per monitor).
    FrameCounter(const std::string& display, unsigned long window);
    ~FrameCounter();
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

    bool found() const { return damage_ != 0; }
    // The frames presented during the next seconds.
    int count(double seconds);

  private:
    Display* x_ = nullptr;
    unsigned long damage_ = 0;
    int damageEvent_ = 0;

    void watch(unsigned long window);
};

}  // namespace nivora::test
