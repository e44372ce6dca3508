#pragma once
// The desktop scripts answered by our own icon layer, from the state it last published. Scripts
// run on the poller's queue while the layer lives on the main loop: reads take the published
// state, moves update it at once and reach the layer through the main loop.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "desktop/icon_arrangement.hpp"
#include "platform/desktop_scripting.hpp"
#include "platform/main_loop.hpp"

namespace nivora {

struct LayerState {
    double iconSize = kIconSize;
    std::filesystem::path folder;  // the Desktop folder
    std::vector<LayerIcon> icons;
};

// The answer to one script; a move script answers nothing (applyMoves moves).
ScriptOutcome answerScript(const LayerState& state, const ScriptRequest& request);
// Icons named by the moves take their new centres; unknown names are passed over.
void applyMoves(LayerState& state, const std::vector<IconMove>& moves);

class LayerScripting : public DesktopScripting {
  public:
    explicit LayerScripting(MainLoop& main) : main_(main) {}

    // Main loop. Nothing: the layer is off, and every script is refused.
    void publish(std::shared_ptr<const LayerState> state);
    // Main loop: receives the moves of each move script.
    void onMoves(std::function<void(const std::vector<IconMove>&)> handler);
    void setFrontmost(bool front) { frontmost_ = front; }

    ScriptOutcome run(const ScriptRequest& request) override;
    bool isFrontmost() const override { return frontmost_; }

  private:
    MainLoop& main_;
    mutable std::mutex mutex_;
    std::shared_ptr<const LayerState> state_;
    std::shared_ptr<std::function<void(const std::vector<IconMove>&)>> moves_;
    std::atomic<bool> frontmost_ = false;
};

}  // namespace nivora
