#pragma once

#include <array>
#include <cstdint>

#include "output/ChannelSpace.h"

namespace wl {

// What the program sends when it closes: the safe state (pumps down, valves closed, lights
// out), or the last frame as it was ("hold", for sites whose board keeps it on purpose).
enum class ExitBehaviour : std::uint8_t { Safe, Hold };

// The emergency stop: off, bringing the pumps down through the fall limit, or down at once (asked
// a second time while already stopping, or with no fall limit set).
enum class EmergencyStopState : std::uint8_t { Off, Ramping, AtOnce };

// The operator's hydraulic safety rules. A value of 0 switches a rule off; all are off at first,
// and with all of them off the stage changes nothing that goes out.
struct SafetyRules {
    static constexpr std::int32_t kMaxLevelsPerSecond = 25500;  // 255 levels a cycle
    static constexpr std::int32_t kMaxValveMs = 60000;

    std::int32_t PumpRisePerSecond = 0;  // levels a pump channel may rise per second
    std::int32_t PumpFallPerSecond = 0;  // levels a pump channel may fall per second
    std::int32_t ValveMinMs = 0;         // least time a valve stays closed (0) or open (non-zero)
    Frame PumpCeiling{};                 // by channel: the highest level a pump may get
    ExitBehaviour OnExit = ExitBehaviour::Safe;

    bool operator==(const SafetyRules&) const = default;
};

// What the stage did in the last cycle, for the windows and the status line.
struct SafetyActivity {
    std::uint16_t pumpsRamping = 0;  // pump channels held back by the rise or fall limit
    std::uint16_t pumpsCapped = 0;   // pump channels asked for more than their ceiling
    std::uint16_t valvesHeld = 0;    // valve channels kept in their state by the minimum time
    EmergencyStopState stop = EmergencyStopState::Off;
    bool exiting = false;
    // While stopping or exiting: every pump is at 0 and every valve closed.
    bool settled = false;
};

// The last stage of the output cycle, after the universe split and before the links: holds the
// pump and valve channels of the device map to the safety rules, brings them down for an
// emergency stop, and sends the safe state when the program closes. It works in the universe
// buffers only: the frames (and the monitors that show them) keep what the show asks for, the
// links and the 3D viewer get what may go out.
//
// Pump levels move in thousandths of a level, so a limit that is not a whole number of levels a
// cycle (30 levels per second is 0.3 a cycle) still adds up exactly over time.
//
// Thread: the engine. Never allocates or locks; its state is sized once.
class HydraulicSafety {
  public:
    // The safe-state ramp at closing never takes longer than this: a fall limit slower than
    // 255 levels in this time is raised to that speed while the program closes.
    static constexpr int kExitRampLimitMs = 5000;

    HydraulicSafety();

    SafetyRules rules;

    // One cycle: `elapsedMs` of show time since the one before.
    void apply(ChannelSpace& space, int elapsedMs);

    // The first request brings the pumps down through the fall limit (at once without one); a
    // request while already stopping brings them down at once.
    EmergencyStopState requestStop();
    void releaseStop();
    // From the next cycle on: the closing ramp to the safe state, whatever the stop says.
    void beginExit();

    const SafetyActivity& activity() const { return activity_; }

  private:
    struct PumpStep {
        std::int32_t rise;  // thousandths of a level this cycle; 0: no limit
        std::int32_t fall;
        bool cut;  // straight to 0
    };
    PumpStep pumpStep(int elapsedMs) const;
    std::uint8_t pumpLevel(int channel, std::uint8_t asked, const PumpStep& step);
    std::uint8_t valveLevel(int channel, std::uint8_t asked, int elapsedMs);
    bool forcingDown() const { return stop_ != EmergencyStopState::Off || exiting_; }

    EmergencyStopState stop_ = EmergencyStopState::Off;
    bool exiting_ = false;
    int exitMs_ = 0;
    SafetyActivity activity_;
    bool allPumpsDown_ = true;
    std::array<std::int32_t, kChannelCount + 1> pumpMilli_{};      // where each pump stands
    std::array<std::int32_t, kChannelCount + 1> valveSteadyMs_{};  // since its last change
    Frame valveSent_{};
};

}  // namespace wl
