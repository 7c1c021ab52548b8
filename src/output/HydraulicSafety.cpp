#include "output/HydraulicSafety.h"

#include <algorithm>

#include "output/DeviceBlocks.h"

namespace wl {

namespace {

constexpr std::int32_t kMilli = 1000;
// The slowest fall while closing, in thousandths of a level a millisecond (levels a second):
// 255 levels within the exit ramp's limit, rounded up.
constexpr std::int32_t kExitFallPerMs =
    (255 * kMilli + HydraulicSafety::kExitRampLimitMs - 1) / HydraulicSafety::kExitRampLimitMs;

std::uint8_t& universeLevel(ChannelSpace& space, int channel) {
    const int index = channel - 1;
    return space.UniverseBuf[index / kUniverseSize][index % kUniverseSize];
}

}  // namespace

HydraulicSafety::HydraulicSafety() {
    // Long steady, so a valve's first change after start goes out at once.
    valveSteadyMs_.fill(SafetyRules::kMaxValveMs);
}

EmergencyStopState HydraulicSafety::requestStop() {
    const bool ramp = stop_ == EmergencyStopState::Off && rules.PumpFallPerSecond > 0;
    stop_ = ramp ? EmergencyStopState::Ramping : EmergencyStopState::AtOnce;
    activity_.stop = stop_;
    return stop_;
}

void HydraulicSafety::releaseStop() {
    stop_ = EmergencyStopState::Off;
    activity_.stop = stop_;
}

void HydraulicSafety::beginExit() {
    exiting_ = true;
    exitMs_ = 0;
    activity_.exiting = true;
}

HydraulicSafety::PumpStep HydraulicSafety::pumpStep(int elapsedMs) const {
    PumpStep step{rules.PumpRisePerSecond * elapsedMs, rules.PumpFallPerSecond * elapsedMs,
                  stop_ == EmergencyStopState::AtOnce};
    if (exiting_) {
        if (step.fall > 0) step.fall = std::max(step.fall, kExitFallPerMs * elapsedMs);
        step.cut = step.cut || exitMs_ >= kExitRampLimitMs;
    }
    return step;
}

std::uint8_t HydraulicSafety::pumpLevel(int channel, std::uint8_t asked, const PumpStep& step) {
    std::uint8_t target = asked;
    const std::uint8_t ceiling = rules.PumpCeiling[channel];
    if (forcingDown()) {
        target = 0;
    } else if (ceiling != 0 && asked > ceiling) {
        target = ceiling;
        ++activity_.pumpsCapped;
    }
    const std::int32_t goal = target * kMilli;
    std::int32_t& at = pumpMilli_[channel];
    if (step.cut) {
        at = goal;
    } else if (at < goal) {
        at = step.rise > 0 ? std::min(at + step.rise, goal) : goal;
    } else if (at > goal) {
        at = step.fall > 0 ? std::max(at - step.fall, goal) : goal;
    }
    // Rounded towards where the pump comes from, so no cycle moves it faster than the limit.
    const auto level =
        static_cast<std::uint8_t>(at < goal ? at / kMilli : (at + kMilli - 1) / kMilli);
    if (level != target) ++activity_.pumpsRamping;
    if (at != 0) allPumpsDown_ = false;
    return level;
}

std::uint8_t HydraulicSafety::valveLevel(int channel, std::uint8_t asked, int elapsedMs) {
    const bool wasOpen = valveSent_[channel] != 0;
    std::int32_t& steady = valveSteadyMs_[channel];
    steady = std::min(steady + elapsedMs, SafetyRules::kMaxValveMs);
    std::uint8_t level = forcingDown() ? 0 : asked;
    // An emergency or the closing shuts a valve at once: the minimum time spares the valve, the
    // stop spares people and pipes.
    if (!forcingDown() && (level != 0) != wasOpen && steady < rules.ValveMinMs) {
        level = valveSent_[channel];
        ++activity_.valvesHeld;
    }
    if ((level != 0) != wasOpen) steady = 0;
    valveSent_[channel] = level;
    return level;
}

void HydraulicSafety::apply(ChannelSpace& space, int elapsedMs) {
    if (exiting_) exitMs_ = std::min(exitMs_ + elapsedMs, kExitRampLimitMs);
    activity_ = {};
    activity_.stop = stop_;
    activity_.exiting = exiting_;
    allPumpsDown_ = true;
    const PumpStep step = pumpStep(elapsedMs);
    const int universes = configuredUniverses(space);
    for (int u = 0; u < universes; ++u) {
        const FrameRange pumps = pumpBlock(space.Map, u);
        for (int n = pumps.first; n <= pumps.last; ++n) {
            std::uint8_t& level = universeLevel(space, n);
            level = pumpLevel(n, level, step);
        }
        const FrameRange valves = valveBlock(space.Map, u);
        for (int n = valves.first; n <= valves.last; ++n) {
            std::uint8_t& level = universeLevel(space, n);
            level = valveLevel(n, level, elapsedMs);
        }
    }
    if (exiting_) {
        // Lights and everything else go dark at once; only the pumps ramp.
        for (int u = 0; u < kUniverseCount; ++u) {
            const FrameRange pumps = u < universes ? pumpBlock(space.Map, u) : FrameRange{};
            for (int n = kUniverseSize * u + 1; n <= kUniverseSize * (u + 1); ++n) {
                if (n < pumps.first || n > pumps.last) universeLevel(space, n) = 0;
            }
        }
    }
    activity_.settled = forcingDown() && allPumpsDown_;
}

}  // namespace wl
