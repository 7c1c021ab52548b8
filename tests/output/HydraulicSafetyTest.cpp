#include "output/HydraulicSafety.h"

#include <gtest/gtest.h>

#include <memory>

#include "output/DeviceBlocks.h"
#include "storage/SettingsRecord.h"

namespace wl {
namespace {

// One universe: spots on 1..30, pumps on 31..40, valves on 41..60. Each cycle the test says
// what the show asks for in the universe buffer, and the stage decides what goes out.
class HydraulicSafetyTest : public ::testing::Test {
  protected:
    static constexpr int kPump = 31;
    static constexpr int kValve = 41;
    static constexpr int kSpot = 1;
    static constexpr int kFree = 100;

    HydraulicSafetyTest() {
        settings.SettingsRec[101] = 10;
        settings.SettingsRec[111] = 10;
        settings.SettingsRec[121] = 20;
        CountChannels(space, settings);
    }

    std::uint8_t& level(int channel) { return space.UniverseBuf[0][channel - 1]; }

    // One cycle asking `asked` of `channel`; what went out.
    int cycle(int channel, int asked) {
        level(channel) = static_cast<std::uint8_t>(asked);
        safety.apply(space, 10);
        return level(channel);
    }

    std::unique_ptr<ChannelSpace> spaceOwner = std::make_unique<ChannelSpace>();
    ChannelSpace& space = *spaceOwner;
    SettingsRecord settings;
    std::unique_ptr<HydraulicSafety> owner = std::make_unique<HydraulicSafety>();
    HydraulicSafety& safety = *owner;
};

TEST_F(HydraulicSafetyTest, TheDeviceMapOfTheFixture) {
    EXPECT_EQ(pumpBlock(space.Map, 0).first, kPump);
    EXPECT_EQ(valveBlock(space.Map, 0).first, kValve);
}

// Rising at r levels a second, a pump stands at floor(r x t) after t seconds: the fraction of a
// level a cycle adds up, and no cycle goes faster than the limit.
TEST_F(HydraulicSafetyTest, APumpRisesAtTheLimitToTheLevel) {
    struct Case {
        std::int32_t perSecond;
        int cyclesToFull;
    };
    for (const Case c : {Case{100, 255}, Case{30, 850}, Case{7, 3643}, Case{25500, 1}}) {
        SCOPED_TRACE(c.perSecond);
        owner = std::make_unique<HydraulicSafety>();
        HydraulicSafety& fresh = *owner;
        fresh.rules.PumpRisePerSecond = c.perSecond;
        for (int k = 1; k <= c.cyclesToFull; ++k) {
            level(kPump) = 255;
            fresh.apply(space, 10);
            const std::int64_t expected = std::min<std::int64_t>(255, c.perSecond * k / 100);
            ASSERT_EQ(level(kPump), expected) << "cycle " << k;
        }
        EXPECT_EQ(level(kPump), 255);
        EXPECT_EQ(fresh.activity().pumpsRamping, 0);
    }
}

TEST_F(HydraulicSafetyTest, APumpFallsAtItsOwnLimitAndRisesFreelyWithoutOne) {
    safety.rules.PumpFallPerSecond = 30;
    EXPECT_EQ(cycle(kPump, 255), 255);  // no rise limit: at once
    for (int k = 1; k < 850; ++k) {
        ASSERT_EQ(cycle(kPump, 0), 255 - 30 * k / 100) << "cycle " << k;
        ASSERT_EQ(safety.activity().pumpsRamping, 1);
    }
    EXPECT_EQ(cycle(kPump, 0), 0);
    EXPECT_EQ(safety.activity().pumpsRamping, 0);
}

TEST_F(HydraulicSafetyTest, ACeilingHoldsOnlyItsPumpBelowItsLevel) {
    safety.rules.PumpCeiling[kPump] = 180;
    safety.rules.PumpCeiling[kSpot] = 10;  // not a pump: no effect
    level(kPump + 1) = 250;
    level(kSpot) = 200;
    EXPECT_EQ(cycle(kPump, 255), 180);
    EXPECT_EQ(level(kPump + 1), 250);
    EXPECT_EQ(level(kSpot), 200);
    EXPECT_EQ(safety.activity().pumpsCapped, 1);
    EXPECT_EQ(cycle(kPump, 100), 100);
    EXPECT_EQ(safety.activity().pumpsCapped, 0);
}

TEST_F(HydraulicSafetyTest, ACeilingLowersARunningPumpThroughTheFallLimit) {
    safety.rules.PumpFallPerSecond = 100;
    EXPECT_EQ(cycle(kPump, 255), 255);
    safety.rules.PumpCeiling[kPump] = 200;
    EXPECT_EQ(cycle(kPump, 255), 254);
}

// A valve asked to change every cycle with a 500 ms minimum changes at most twice in any second
// on the wire, and keeps its open level while it is held open.
TEST_F(HydraulicSafetyTest, AValveKeepsEachStateForItsMinimumTime) {
    safety.rules.ValveMinMs = 500;
    std::vector<int> changes;
    int sent = 0;
    for (int k = 0; k < 1000; ++k) {
        const int out = cycle(kValve, k % 2 == 0 ? 200 : 0);
        if (out != 0 && out != 200) FAIL() << "cycle " << k << " sent " << out;
        if ((out != 0) != (sent != 0)) changes.push_back(k);
        sent = out;
    }
    ASSERT_GE(changes.size(), 19U);  // it still follows the show, every 500 ms
    for (std::size_t i = 2; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 2], 100) << "three changes within a second";
    }
    EXPECT_EQ(changes.front(), 0);  // the first change after start goes out at once
}

TEST_F(HydraulicSafetyTest, AValveHeldOpenFollowsOtherOpenLevels) {
    safety.rules.ValveMinMs = 500;
    EXPECT_EQ(cycle(kValve, 200), 200);
    EXPECT_EQ(cycle(kValve, 0), 200);
    EXPECT_EQ(safety.activity().valvesHeld, 1);
    EXPECT_EQ(cycle(kValve, 90), 90);
    EXPECT_EQ(safety.activity().valvesHeld, 0);
}

TEST_F(HydraulicSafetyTest, WithEveryRuleOffNothingChanges) {
    for (int k = 0; k < 300; ++k) {
        for (int c = 0; c < kUniverseSize; ++c) {
            space.UniverseBuf[0][c] = static_cast<std::uint8_t>((c * 37 + k * 101) % 256);
        }
        const auto asked = space.UniverseBuf;
        safety.apply(space, 10);
        ASSERT_EQ(space.UniverseBuf, asked) << "cycle " << k;
        ASSERT_EQ(safety.activity().pumpsRamping + safety.activity().valvesHeld, 0);
    }
}

TEST_F(HydraulicSafetyTest, TheEmergencyStopRampsThenCutsOnTheSecondRequest) {
    safety.rules.PumpFallPerSecond = 100;
    safety.rules.ValveMinMs = 500;
    level(kValve) = 200;
    EXPECT_EQ(cycle(kPump, 255), 255);
    EXPECT_EQ(safety.requestStop(), EmergencyStopState::Ramping);
    level(kValve) = 200;
    EXPECT_EQ(cycle(kPump, 255), 254);
    EXPECT_EQ(level(kValve), 0);  // closed at once, whatever the minimum time
    EXPECT_FALSE(safety.activity().settled);
    EXPECT_EQ(cycle(kPump, 255), 253);
    EXPECT_EQ(safety.requestStop(), EmergencyStopState::AtOnce);
    EXPECT_EQ(cycle(kPump, 255), 0);
    EXPECT_TRUE(safety.activity().settled);
    // Held until released; then the show drives them again.
    for (int k = 0; k < 100; ++k) ASSERT_EQ(cycle(kPump, 255), 0);
    safety.releaseStop();
    EXPECT_EQ(safety.activity().stop, EmergencyStopState::Off);
    level(kValve) = 200;
    EXPECT_EQ(cycle(kPump, 255), 255);
    EXPECT_EQ(level(kValve), 200);
}

TEST_F(HydraulicSafetyTest, WithoutAFallLimitTheStopCutsAtOnce) {
    cycle(kPump, 255);
    EXPECT_EQ(safety.requestStop(), EmergencyStopState::AtOnce);
    EXPECT_EQ(cycle(kPump, 255), 0);
}

TEST_F(HydraulicSafetyTest, ClosingBlacksOutAndRampsThePumpsWithinTheLimit) {
    safety.rules.PumpFallPerSecond = 1;  // 255 s at this pace: raised to 51 levels/s
    cycle(kPump, 255);
    safety.beginExit();
    int cycles = 0;
    int previous = 255;
    while (!safety.activity().settled) {
        level(kSpot) = 255;
        level(kFree) = 9;
        level(kValve) = 255;
        const int out = cycle(kPump, 255);
        ASSERT_LE(previous - out, 1);
        ASSERT_EQ(level(kSpot) + level(kFree) + level(kValve), 0);
        previous = out;
        ASSERT_LE(++cycles, HydraulicSafety::kExitRampLimitMs / 10);
    }
    EXPECT_EQ(cycles, 500);
    for (int u = 0; u < kUniverseCount; ++u) {
        for (int c = 0; c < kUniverseSize; ++c) ASSERT_EQ(space.UniverseBuf[u][c], 0);
    }
}

TEST_F(HydraulicSafetyTest, ClosingWithoutAFallLimitIsOneCycle) {
    cycle(kPump, 255);
    safety.beginExit();
    EXPECT_EQ(cycle(kPump, 255), 0);
    EXPECT_TRUE(safety.activity().settled);
}

}  // namespace
}  // namespace wl
