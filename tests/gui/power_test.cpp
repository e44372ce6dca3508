// Power and pause as the session tells them: a UPower of the test's own puts the machine on
// battery and the globe draws half as many frames; a screen saver or logind of the test's own
// says nobody sees the screen and the globe stops. On a small display of the test's own, where
// software rendering keeps up with the frame timer, with the system bus's services on the private
// session bus.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "gui/command.hpp"
#include "gui/fake_service.hpp"
#include "gui/frame_counter.hpp"
#include "gui/own_display.hpp"
#include "gui/program_env.hpp"

namespace nivora {
namespace {

constexpr double kWindow = 3;  // seconds over which frames are counted

const char* kUPowerXml = R"(<node><interface name="org.freedesktop.UPower">
  <property name="OnBattery" type="b" access="read"/>
</interface></node>)";

class PowerAndPause : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        ASSERT_NE(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    }
    void TearDown() override {
        if (!nivora) return;
        nivora->terminate();
        EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
    }
    void start() {
        auto extra = test::sessionBusEnv();
        extra["DISPLAY"] = display.name();
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"}, env(extra));
        frames.emplace(display.name(), "Nivora");
    }
    // Frames drawn in a while, once they flow at all.
    int running() {
        int seen = 0;
        test::waitUntil([&] { return (seen = frames->count(kWindow)) > 0; }, 30);
        return seen;
    }
    bool stopped() {
        return test::waitUntil([&] { return frames->count(kWindow) == 0; }, 30);
    }

    test::OwnDisplay display{320, 200};
    std::optional<test::Process> nivora;
    std::optional<test::FrameCounter> frames;
};

TEST_F(PowerAndPause, OnBatteryTheFrameRateHalves) {
    test::FakeService upower("org.freedesktop.UPower", {{"/org/freedesktop/UPower", kUPowerXml}});
    ASSERT_TRUE(upower.ok());
    upower.set("/org/freedesktop/UPower", "OnBattery", g_variant_new_boolean(FALSE));
    start();
    ASSERT_TRUE(frames->found()) << nivora->errorOutput();
    const int mains = running();
    // Below 12 a second the timer of the slow mode would not be what holds the frames back.
    ASSERT_GT(mains, 14 * kWindow) << "too few frames on mains power to see a change";
    upower.set("/org/freedesktop/UPower", "OnBattery", g_variant_new_boolean(TRUE));
    int battery = 0;
    EXPECT_TRUE(test::waitUntil([&] {
        battery = frames->count(kWindow);
        return battery < 0.75 * mains;  // half, and what each frame costs besides
    })) << battery
        << " frames on battery, " << mains << " on mains";
    EXPECT_GT(battery, 0.3 * mains) << "slower, not paused";
    upower.set("/org/freedesktop/UPower", "OnBattery", g_variant_new_boolean(FALSE));
    EXPECT_TRUE(test::waitUntil([&] { return frames->count(kWindow) > 0.8 * mains; }));
}

// Who says the screen is hidden, and how.
struct Shield {
    std::string name;
    std::string service;
    std::vector<test::FakeService::Object> objects;
    std::function<void(test::FakeService&, bool)> set;  // hidden or not
    std::function<void(test::FakeService&)> prepare = [](test::FakeService&) {};
};
void PrintTo(const Shield& shield, std::ostream* out) {
    *out << shield.name;
}

std::string saverXml(const std::string& interface) {
    return "<node><interface name='" + interface +
           "'><method name='GetActive'><arg type='b' direction='out'/></method>"
           "<signal name='ActiveChanged'><arg type='b'/></signal></interface></node>";
}

Shield screenSaver(const std::string& name, const std::string& service, const std::string& path) {
    return {name,
            service,
            {{path, saverXml(service)}},
            [path](test::FakeService& s, bool on) {
                s.answer("GetActive", g_variant_new("(b)", on));
                s.emit(path, "ActiveChanged", g_variant_new("(b)", on));
            },
            [](test::FakeService& s) { s.answer("GetActive", g_variant_new("(b)", FALSE)); }};
}

const char* kSessionPath = "/org/freedesktop/login1/session/_32";
const char* kLogindXml = R"(<node><interface name="org.freedesktop.login1.Manager">
  <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
</interface></node>)";
const char* kSessionXml = R"(<node><interface name="org.freedesktop.login1.Session">
  <property name="LockedHint" type="b" access="read"/>
  <signal name="Lock"/><signal name="Unlock"/>
</interface></node>)";

Shield logind(const std::string& name, bool bySignal) {
    return {name,
            "org.freedesktop.login1",
            {{"/org/freedesktop/login1", kLogindXml}, {kSessionPath, kSessionXml}},
            [bySignal](test::FakeService& s, bool on) {
                if (bySignal)
                    s.emit(kSessionPath, on ? "Lock" : "Unlock", nullptr);
                else
                    s.set(kSessionPath, "LockedHint", g_variant_new_boolean(on));
            },
            [](test::FakeService& s) {
                s.answer("GetSession", g_variant_new("(o)", kSessionPath));
                s.set(kSessionPath, "LockedHint", g_variant_new_boolean(FALSE));
            }};
}

class Shielded : public PowerAndPause, public ::testing::WithParamInterface<Shield> {};

TEST_P(Shielded, TheGlobeStopsWhileNobodySeesTheScreen) {
    const Shield& shield = GetParam();
    test::FakeService service(shield.service, shield.objects);
    ASSERT_TRUE(service.ok());
    shield.prepare(service);
    start();
    ASSERT_TRUE(frames->found()) << nivora->errorOutput();
    ASSERT_GT(running(), 0);
    shield.set(service, true);
    EXPECT_TRUE(stopped()) << "the globe kept drawing";
    shield.set(service, false);
    EXPECT_GT(running(), 0) << "the globe did not come back";
}

INSTANTIATE_TEST_SUITE_P(Sessions, Shielded,
                         ::testing::Values(screenSaver("freedesktop", "org.freedesktop.ScreenSaver",
                                                       "/org/freedesktop/ScreenSaver"),
                                           screenSaver("gnome", "org.gnome.ScreenSaver",
                                                       "/org/gnome/ScreenSaver"),
                                           logind("lockedHint", false), logind("lockSignal", true)),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace nivora
