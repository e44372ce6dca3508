#pragma once
// Panels that only remember what was shown and hidden, and press buttons on request.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/panels.hpp"

namespace nivora::test {

class RecordingPanels : public Panels {
  public:
    PanelId show(PanelLayout layout) override {
        visible_[++last_] = std::move(layout);
        ++shownCount;
        return last_;
    }
    void hide(PanelId id) override { visible_.erase(id); }
    void alert(AlertLayout layout, std::function<void(AlertAnswer)> done) override {
        alerts.push_back(std::move(layout));
        alertDone = std::move(done);
    }

    std::vector<AlertLayout> alerts;
    std::function<void(AlertAnswer)> alertDone;  // the last alert's

    int shownCount = 0;
    std::size_t visibleCount() const { return visible_.size(); }
    // The newest panel still showing, or null.
    const PanelLayout* front() const {
        return visible_.empty() ? nullptr : &visible_.rbegin()->second;
    }
    // The texts of the newest panel's labels, joined by "|".
    std::string frontText() const {
        std::string out;
        if (const PanelLayout* p = front())
            for (const auto& l : p->labels) out += (out.empty() ? "" : "|") + l.text;
        return out;
    }
    // Presses a button of the newest panel, as the user would.
    void press(const std::string& title) {
        const PanelLayout* p = front();
        if (!p) throw std::logic_error("no panel showing");
        for (const auto& b : p->buttons) {
            if (b.title == title) {
                auto action = b.action;  // the action may replace the panel
                action();
                return;
            }
        }
        throw std::logic_error("no button " + title);
    }
    // Answers the last alert with the button of that title, as the user would.
    void answer(const std::string& title) {
        if (alerts.empty() || !alertDone) throw std::logic_error("no alert showing");
        const auto& buttons = alerts.back().buttons;
        const auto at = std::find(buttons.begin(), buttons.end(), title);
        if (at == buttons.end()) throw std::logic_error("no button " + title);
        auto done = std::exchange(alertDone, nullptr);
        done({std::size_t(at - buttons.begin()), ""});
    }
    // Closes the newest panel with its close box: no action runs.
    void close() { visible_.erase(std::prev(visible_.end())); }

  private:
    PanelId last_ = 0;
    std::map<PanelId, PanelLayout> visible_;
};

}  // namespace nivora::test
