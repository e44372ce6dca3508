#pragma once
// Desktop windows that only remember what was done to them; their devices record and their web
// views let a test answer as the page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows.hpp"
#include "support/recording_gpu.hpp"
#include "support/recording_web_view.hpp"

namespace nivora::test {

class FakeDesktopWindow : public DesktopWindow {
  public:
    FakeDesktopWindow(Screen onScreen, bool gpuAvailable, std::vector<bool>& frontWhenGone)
        : screen(onScreen), gpuAvailable_(gpuAvailable), frontWhenGone_(frontWhenGone) {}
    ~FakeDesktopWindow() override { frontWhenGone_.push_back(front); }

    Screen screen;
    bool front = false;
    RecordingGpu* gpu = nullptr;      // owned by the wallpaper window
    RecordingWebView* web = nullptr;  // owned by the wallpaper window
    std::function<void(bool)> occlusion;
    std::string deviceName;  // of the device made, when not the recording device's own
    std::optional<std::string> compileError;  // of the device made
    // "shown WxH" and "dropped" with whether the window was in front then, in order.
    std::vector<std::string> stillSteps;

    void show() override { front = true; }
    void hide() override { front = false; }
    void showStill(DrawablePixels picture) override {
        stillSteps.push_back("shown " + std::to_string(picture.width) + "x" +
                             std::to_string(picture.height) + inFront());
    }
    void dropStill() override { stillSteps.push_back("dropped" + inFront()); }
    Expected<std::unique_ptr<Gpu>> makeGpu() override {
        if (!gpuAvailable_) return fail(ErrorKind::gpu, "no GPU in this test");
        auto made = std::make_unique<RecordingGpu>();
        if (!deviceName.empty()) made->device->name = deviceName;
        made->compileError = compileError;
        gpu = made.get();
        return std::unique_ptr<Gpu>(std::move(made));
    }
    std::unique_ptr<WebView> makeWebView() override {
        auto made = std::make_unique<RecordingWebView>();
        web = made.get();
        return made;
    }
    void onOcclusionChange(std::function<void(bool)> handler) override {
        occlusion = std::move(handler);
    }

  private:
    std::string inFront() const { return front ? ", in front" : ", not in front"; }
    bool gpuAvailable_;
    std::vector<bool>& frontWhenGone_;
};

class FakeDesktopWindows : public DesktopWindows {
  public:
    bool gpuAvailable = true;
    std::string deviceName;                   // given to each window made
    std::optional<std::string> compileError;  // given to each window made
    std::vector<FakeDesktopWindow*> made;     // every window made; alive while its owner is
    std::vector<bool> frontWhenGone;          // of each window destroyed, whether it was in front

    std::unique_ptr<DesktopWindow> create(const Screen& screen) override {
        auto window = std::make_unique<FakeDesktopWindow>(screen, gpuAvailable, frontWhenGone);
        window->deviceName = deviceName;
        window->compileError = compileError;
        made.push_back(window.get());
        return window;
    }
};

}  // namespace nivora::test
