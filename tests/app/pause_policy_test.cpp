// How the user's choices and the power state combine: pause, half speed or full speed.
#include "app/pause_policy.hpp"

#include <gtest/gtest.h>

#include "support/session_doubles.hpp"

namespace nivora {
namespace {

// The members are filled by position from the table below, so their order has to match its
// columns.
struct PolicyCase {
    bool userPaused, wallpaperOff, pauseOnBattery, battery, saver, locked;
    PauseDecision expected;
};

// A lock, a user pause or a switched-off wallpaper pauses whatever the battery setting says. With
// that setting on, battery power alone slows, and power saver pauses without slowing, even off
// battery. Slow and pause are separate answers: a user pause on battery gives both.
TEST(PausePolicy, CombinesChoicesAndPower) {
    const std::vector<PolicyCase> cases{
        // user paused, off, setting, battery, power saver, screen locked -> slow, pause
        {false, false, true, false, false, false, {false, false}},
        {false, false, true, true, false, false, {true, false}},
        {false, false, true, true, true, false, {false, true}},
        {false, false, true, false, true, false, {false, true}},
        {false, false, false, true, true, false, {false, false}},
        {true, false, false, false, false, false, {false, true}},
        {false, true, false, false, false, false, {false, true}},
        {true, false, true, true, false, false, {true, true}},
        {false, false, false, false, false, true, {false, true}},
        {false, false, true, true, false, true, {true, true}},
    };
    for (const PolicyCase& c : cases) {
        test::FakePower power;
        power.battery = c.battery;
        power.saver = c.saver;
        power.locked = c.locked;
        // On failure the six flags print as digits in column order, so 001110 is the row with
        // setting, battery and saver on.
        EXPECT_EQ(decidePause({c.userPaused, c.wallpaperOff, c.pauseOnBattery}, power), c.expected)
            << c.userPaused << c.wallpaperOff << c.pauseOnBattery << c.battery << c.saver
            << c.locked;
    }
}

TEST(PausePolicy, AsksTheBatteryOnlyWhenItMatters) {
    test::FakePower power;
    (void)decidePause({false, false, false}, power);
    power.saver = true;
    (void)decidePause({false, false, true}, power);
    // Neither call needed the battery: the first has the setting off, and in the second the power
    // saver already decides.
    EXPECT_EQ(power.batteryQueries, 0);
    power.saver = false;
    (void)decidePause({false, false, true}, power);
    EXPECT_EQ(power.batteryQueries, 1);
}

}  // namespace
}  // namespace nivora
