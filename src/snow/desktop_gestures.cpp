#include "snow/desktop_gestures.hpp"

#include <cmath>

#include "base/log.hpp"
#include "settings/settings.hpp"
#include "snow/snow_model.hpp"

namespace nivora {
namespace {

const Log log{"snow"};

constexpr double kMoundTick = 0.1;     // seconds between looks at the pointer
constexpr double kRestingLook = 1.0;   // ... while it rests with nothing waiting
constexpr double kDwell = 0.7;         // seconds of rest on a mound before it opens
constexpr double kUncoverDelay = 0.9;  // the dig plays before the mounds are drawn anew

// A mound's box as the pointer finds it: a little wider, and lower below for its foot.
bool inBox(const MoundRecord& m, Point local, double margin, double below) {
    const Rect& r = m.box;
    return r.x - margin <= local.x && local.x <= r.right() + margin && r.y - margin <= local.y &&
           local.y <= r.bottom() + below;
}

bool inMoundBox(const MoundRecord& r, Point local) {
    return inBox(r, local, 6, 12);
}

double seconds(TimePoint later, TimePoint earlier) {
    return std::chrono::duration<double>(later - earlier).count();
}

struct PeekRule {
    double hold;    // seconds an open mound stays open once the pointer has left it
    double margin;  // points around the mound that still count as on it
};

PeekRule peekRule(double v) {
    if (!(v > 0)) return {2.5, 26};
    if (v < 0.3) return {0.3, 8};
    return {v, v < 1 ? 8.0 : 26.0};
}

}  // namespace

DesktopGestures::DesktopGestures(GestureSources sources) : in_(std::move(sources)) {}

DesktopGestures::~DesktopGestures() {
    sleep(false);
}

std::optional<Point> DesktopGestures::pointer() const {
    if (!in_.server) return std::nullopt;
    return in_.server->pointer();
}

void DesktopGestures::mouseEvent(const MouseEvent& event) {
    if (event.down && uncoverByClick()) return;
    if (!event.down || event.clickCount != 2) return;
    // Where the click was, not where the pointer is by the time it is heard.
    const Point p = event.location;
    if (!gBool(in_.settings, "shakeGesture"))
        log.debug("a double-click, the shake gesture off");
    else if (!onDesktop(p) || overIcon(p))
        log.debug("a double-click off the bare desktop");
    else {
        in_.shake(p);
        in_.tidy();
    }
}

bool DesktopGestures::onDesktop(Point p) const {
    const auto screens = in_.screens.list();
    const Screen* under = nullptr;
    for (const Screen& s : screens)
        if (s.frame.contains(p)) {
            under = &s;
            break;
        }
    if (!under || !under->visibleFrame.contains(p) || !in_.server) return false;
    const auto windows = in_.server->windows();
    if (!windows) return false;
    for (const ListedWindow& w : *windows) {
        if (w.ours || w.alpha < 0.05 || w.layer != 0) continue;
        if (w.bounds.contains(p)) return false;
    }
    return true;
}

bool DesktopGestures::overIcon(Point p) const {
    const double s = in_.icons.iconSize();
    for (const DesktopIcon& icon : in_.icons.icons())
        if (const Point c = icon.centre(); std::abs(p.x - c.x) <= (s + 40) / 2 + 8 &&
                                           c.y - s / 2 - 10 <= p.y && p.y <= c.y + s / 2 + 42)
            return true;
    return false;
}

std::optional<DesktopGestures::Hit> DesktopGestures::hitAt(std::optional<Point> p) const {
    if (!p) return std::nullopt;
    for (const auto& overlay : in_.overlays) {
        const Rect& F = overlay->screen().frame;
        if (F.contains(*p)) return Hit{overlay.get(), {p->x - F.x, p->y - F.y}};
    }
    return std::nullopt;
}

std::optional<std::string> DesktopGestures::coveredMound(Point p) const {
    for (const auto& overlay : in_.overlays) {
        const Rect& F = overlay->screen().frame;
        if (!F.contains(p)) continue;
        const Point local{p.x - F.x, p.y - F.y};
        for (const MoundRecord& r : overlay->rects())
            if (inMoundBox(r, local) && !dugOut.count(r.name)) return r.name;
    }
    return std::nullopt;
}

bool DesktopGestures::uncoverByClick() {
    const auto p = pointer();
    const auto name = p ? coveredMound(*p) : std::nullopt;
    if (!name) return false;
    in_.buried.erase(*name);
    dugOut.erase(*name);
    hover_.name.reset();
    in_.snow.saveBuried();
    for (const auto& overlay : in_.overlays) overlay->uncover(*name);
    in_.main.after(kUncoverDelay, guard_.wrap([this] { changed(); }));
    return true;
}

void DesktopGestures::buryChosen() {
    const std::vector<std::string> names = in_.icons.selectedNames();
    if (names.empty()) return in_.selectFirst();
    in_.buried.insert(names.begin(), names.end());
    changed();
}

void DesktopGestures::uncoverOne(const std::string& name) {
    in_.buried.erase(name);
    dugOut.erase(name);
    changed();
}

void DesktopGestures::uncoverAll() {
    in_.buried.clear();
    dugOut.clear();
    changed();
}

// The buried names changed: stored, drawn and listed in the menu.
void DesktopGestures::changed() {
    in_.snow.saveBuried();
    in_.snow.pushMounds();
    in_.rebuildMenu();
    moundsChanged();
}

void DesktopGestures::moundTick() {
    if (in_.overlays.empty()) return sleep(false);
    const auto p = in_.wallpaperOff() ? std::nullopt : pointer();
    const bool idle =
        !hover_.name && !agedHover_.name && dugOut.empty() && in_.snow.agedDug.empty();
    if (idle && !p) return sleep(false);
    // The last tick found nothing waiting on time and the pointer has not moved since (the move
    // watch was set before that tick read it): nothing can change until the pointer moves.
    if (p && still_ && *still_ == *p && waitingForMove_) return sleep(true);
    pace(kMoundTick);
    const auto hit = hitAt(p);
    std::optional<std::string> buried, aged;
    if (hit) {
        for (const MoundRecord& r : hit->overlay->rects())
            if (inMoundBox(r, hit->local)) buried = r.name;
        for (const MoundRecord& r : hit->overlay->agedRects())
            if (inMoundBox(r, hit->local)) aged = r.name;
    }
    const TimePoint now = in_.main.now();
    const bool buriedSettled = peek(buried, hover_, dugOut, false, hit, now);
    const bool agedSettled = peek(aged, agedHover_, in_.snow.agedDug, true, hit, now);
    captureFor(hit, buried);
    still_ = buriedSettled && agedSettled && p ? p : std::nullopt;
    if (still_ && !waitingForMove_ && in_.server)
        waitingForMove_ = in_.server->onNextMove(guard_.wrap([this] { moved(); }));
}

// The pointer kept the open mounds open until now.
void DesktopGestures::moved() {
    waitingForMove_ = false;
    const TimePoint now = in_.main.now();
    for (auto& [name, at] : dugOut) at = now;
    for (auto& [name, at] : in_.snow.agedDug) at = now;
    wake();
}

void DesktopGestures::moundsChanged() {
    still_.reset();
    wake();
}

void DesktopGestures::wake() {
    if (!in_.overlays.empty()) pace(kMoundTick);
}

// untilMoved: the pointer's next move wakes the ticks, and a slow look catches the moves the
// watch does not hear (a pointer warped by a program); else only a change of the mounds does.
void DesktopGestures::sleep(bool untilMoved) {
    if (untilMoved) return pace(kRestingLook);
    pace(0);
    still_.reset();
}

// Looks every so many seconds; 0: not at all.
void DesktopGestures::pace(double seconds) {
    if (seconds == pace_) return;
    if (timer_) in_.main.cancel(timer_);
    timer_ = 0;
    pace_ = seconds;
    if (seconds > 0) timer_ = in_.main.every(seconds, guard_.wrap([this] { moundTick(); }));
}

// One kind of mound: rest on it to open it; an open one closes once the pointer has been away
// for longer than the hold. True when nothing waits on time: no rest under way, and every open
// mound kept open by the pointer where it is.
bool DesktopGestures::peek(const std::optional<std::string>& hovered, Hover& hover,
                           std::map<std::string, TimePoint>& open, bool aged,
                           const std::optional<Hit>& hit, TimePoint now) {
    if (!hovered) {
        hover.name.reset();
    } else if (auto it = open.find(*hovered); it != open.end()) {
        it->second = now;
    } else if (hover.name == hovered) {
        if (seconds(now, hover.since) >= kDwell) {
            open[*hovered] = now;
            hover.name.reset();
            dig(*hovered, true, aged);
        }
    } else {
        hover = {hovered, now};
    }
    const PeekRule rule = peekRule(numberSetting(in_.settings, "peek").value_or(0));
    auto near = [&](const std::string& name) {
        bool found = false;
        if (hit)
            for (const MoundRecord& r : aged ? hit->overlay->agedRects() : hit->overlay->rects())
                found |= r.name == name && inBox(r, hit->local, rule.margin, rule.margin + 4);
        return found;
    };
    bool settled = !hover.name;
    for (auto it = open.begin(); it != open.end();) {
        const bool kept = hovered == it->first || near(it->first);
        settled &= kept;
        if (seconds(now, it->second) <= rule.hold) {
            ++it;
            continue;
        }
        if (kept) {
            (it++)->second = now;
            continue;
        }
        const std::string name = it->first;
        it = open.erase(it);
        dig(name, false, aged);
    }
    return settled;
}

void DesktopGestures::dig(const std::string& name, bool open, bool aged) {
    for (const auto& overlay : in_.overlays) {
        if (aged)
            overlay->digAged(name, open);
        else
            overlay->dig(name, open);
    }
}

// A closed buried mound under the pointer takes the click, so that it lands here rather than
// selecting the icon beneath; every other spot lets clicks through.
void DesktopGestures::captureFor(const std::optional<Hit>& hit,
                                 const std::optional<std::string>& hovered) {
    for (const auto& overlay : in_.overlays) {
        std::optional<Rect> box;
        if (hit && hit->overlay == overlay.get() && hovered && !dugOut.count(*hovered))
            for (const MoundRecord& m : overlay->rects())
                if (m.name == *hovered && inMoundBox(m, hit->local))
                    box = Rect{m.box.x - 6, m.box.y - 6, m.box.width + 12, m.box.height + 18};
        overlay->capture(box);
    }
}

}  // namespace nivora
