/*
 * Applies operator and signal requests to the hydraulic safety stage and logs each change. It
 * covers the emergency stop and its release, rule setters that check a value's range before
 * writing it, and the closing sequence. That sequence asks the stage for its exit state, then
 * drives or waits for the engine until the stage reports settled or a time limit passes.
 */
#include "app/SafetyCommands.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/Engine.h"
#include "app/System.h"
#include "platform/EmergencySignal.h"

namespace wl {

namespace {

constexpr const char* kWho = "Safety";

// Zero is logged as off; 30 is logged as "30 levels/s".
std::string levelsPerSecond(std::int32_t value) {
    return value == 0 ? std::string("off") : std::to_string(value) + " levels/s";
}

void logRule(System& system, std::string_view rule, const std::string& value) {
    system.log.WriteLog(kWho, "Option", std::string(rule) + " set to " + value);
}

// False, with the operator told why, when `value` lies outside 0..`max`.
bool inRange(System& system, std::string_view rule, std::int32_t value, std::int32_t max) {
    // Both ends are included: with max 255, both 0 and 255 pass, while 256 or -1 is reported and
    // refused.
    if (value >= 0 && value <= max) return true;
    system.errors.ReportError(kWho, "Option",
                              std::string(rule) + " " + std::to_string(value) + " is outside 0.." +
                                  std::to_string(max) + ": not changed");
    return false;
}

void setSlewLimit(System& system, std::string_view rule, std::int32_t value, std::int32_t& limit) {
    // The check comes before the write, so a refused value leaves the old limit in place and logs
    // no change.
    if (!inRange(system, rule, value, SafetyRules::kMaxLevelsPerSecond)) return;
    limit = value;
    logRule(system, rule, levelsPerSecond(value));
}

// Reads the settled flag through engine.edit, so each poll gets its own access to the system.
bool settled(Engine& engine) {
    return engine.edit([](System& system) { return system.output.safety.activity().settled; });
}

}  // namespace

std::string_view stopSourceText(StopSource source) {
    switch (source) {
        case StopSource::Button:
            return "the main window button";
        case StopSource::Key:
            return "the key F12";
        case StopSource::Signal:
            return "the signal SIGUSR1";
        case StopSource::Command:
            return "a command";
    }
    // Reached only for a value outside the enum's four names; such a value is logged with the
    // Command text.
    return "a command";
}

void EmergencyStop(System& system, StopSource source) {
    HydraulicSafety& safety = system.output.safety;
    // requestStop returns the state it entered. Ramping means the pumps come down through the fall
    // limit, and any other state is logged as pumps down at once.
    const EmergencyStopState state = safety.requestStop();
    const std::string how = state == EmergencyStopState::Ramping
                                ? "pumps down at " + levelsPerSecond(safety.rules.PumpFallPerSecond)
                                : std::string("pumps down at once");
    system.log.WriteLog(kWho, "EmergencyStop",
                        "EMERGENCY STOP by " + std::string(stopSourceText(source)) + ": " + how +
                            ", valves closed");
}

void ReleaseEmergencyStop(System& system, StopSource source) {
    HydraulicSafety& safety = system.output.safety;
    // A release while no stop holds is ignored and not logged.
    if (safety.activity().stop == EmergencyStopState::Off) return;
    safety.releaseStop();
    system.log.WriteLog(kWho, "EmergencyRelease",
                        "emergency stop released by " + std::string(stopSourceText(source)));
}

void takeEmergencySignal(System& system) {
    // With no signal source attached, this check is skipped.
    if (system.emergencySignal != nullptr && system.emergencySignal->take()) {
        EmergencyStop(system, StopSource::Signal);
    }
}

void setPumpRisePerSecond(System& system, std::int32_t value) {
    setSlewLimit(system, "PumpRisePerSecond", value, system.output.safety.rules.PumpRisePerSecond);
}

void setPumpFallPerSecond(System& system, std::int32_t value) {
    setSlewLimit(system, "PumpFallPerSecond", value, system.output.safety.rules.PumpFallPerSecond);
}

void setValveMinMs(System& system, std::int32_t ms) {
    if (!inRange(system, "ValveMinMs", ms, SafetyRules::kMaxValveMs)) return;
    system.output.safety.rules.ValveMinMs = ms;
    logRule(system, "ValveMinMs", ms == 0 ? std::string("off") : std::to_string(ms) + " ms");
}

void setPumpCeiling(System& system, int channel, int level) {
    const std::string rule = "PumpCeiling" + std::to_string(channel);
    // The channel is checked first so that its message names the channel range; index 0 of
    // PumpCeiling is never written.
    if (channel < 1 || channel > kChannelCount) {
        system.errors.ReportError(
            kWho, "Option",
            rule + ": no such channel (1.." + std::to_string(kChannelCount) + "): not changed");
        return;
    }
    // Level 0 is stored like any other level and logged as off.
    if (!inRange(system, rule, level, 255)) return;
    system.output.safety.rules.PumpCeiling[channel] = static_cast<std::uint8_t>(level);
    logRule(system, rule, level == 0 ? std::string("off") : std::to_string(level));
}

void setExitBehaviour(System& system, ExitBehaviour behaviour) {
    system.output.safety.rules.OnExit = behaviour;
    logRule(system, "OnExit", behaviour == ExitBehaviour::Hold ? "hold" : "safe");
}

void sendSafeStateBeforeClosing(Engine& engine) {
    const bool begun = engine.edit([](System& system) {
        const auto& cycle = system.outputTimers.TimerDMX;
        // The exit ramp begins only when the settings do not say hold and the output cycle task
        // exists and runs; otherwise no cycle would carry out the ramp, so nothing is begun.
        if (system.output.safety.rules.OnExit == ExitBehaviour::Hold || !cycle ||
            !system.scheduler.isRunning(*cycle)) {
            return false;
        }
        system.output.safety.beginExit();
        system.log.WriteLog(kWho, "Exit", "closing: pumps down, valves closed, lights out");
        return true;
    });
    if (!begun) return;
    // Enough cycles to cover the ramp limit, plus one; with a 3000 ms limit and 10 ms cycles that
    // would be 301, and the loop below allows at most 302 advances.
    const int cycles = HydraulicSafety::kExitRampLimitMs / kOutputCycleMs + 1;
    if (!engine.threaded()) {
        // A synchronous engine moves only when advanced, so show time is stepped one cycle at a
        // time until the stage reports settled.
        for (int i = 0; i <= cycles && !settled(engine); ++i) engine.advance(kOutputCycleMs);
        return;
    }
    // The engine thread runs the ramp; a stalled engine does not keep the program from closing.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(HydraulicSafety::kExitRampLimitMs + 1000);
    // Polls once per cycle time and leaves on whichever comes first: settled, or the ramp limit
    // plus one second.
    while (!settled(engine) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kOutputCycleMs));
    }
}

}  // namespace wl
