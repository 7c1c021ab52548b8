#pragma once

#include <cstdint>
#include <string_view>

#include "output/HydraulicSafety.h"
#include "platform/Operator.h"

namespace wl {

class Engine;
class System;

// Who asked for an emergency stop or its release; written to the event log.
enum class StopSource { Button, Key, Signal, Command };
std::string_view stopSourceText(StopSource source);

// Thread: the engine (inside `engine.edit` from a window). Allocates (log texts); none of these
// runs in the output cycle but `takeEmergencySignal`, which allocates only when the signal came.

// The emergency stop: every pump down (through the fall limit when it is on; at once when asked
// again while already stopping) and every valve closed, held until `ReleaseEmergencyStop`.
void EmergencyStop(System& system, StopSource source);

// The release is asked first: the pumps start again as the show asks.
inline constexpr Question kReleaseEmergencyStopQuestion{
    BoxKind::Warning,
    "Leave the emergency stop? The pumps and valves follow the show again at once (pumps through "
    "the rise limit)."};
void ReleaseEmergencyStop(System& system, StopSource source);

// Each output cycle, first: a SIGUSR1 that arrived since the last cycle stops the fountain.
void takeEmergencySignal(System& system);

// The rules of the DMX output window's "Option" page, as the operator sets them. A value out of
// its range is told to the operator and changes nothing. Every change is logged; the settings
// file keeps it from the next save on.
void setPumpRisePerSecond(System& system, std::int32_t levelsPerSecond);
void setPumpFallPerSecond(System& system, std::int32_t levelsPerSecond);
void setValveMinMs(System& system, std::int32_t ms);
// `channel` 1..4096, `level` 0..255 (0: no ceiling).
void setPumpCeiling(System& system, int channel, int level);
void setExitBehaviour(System& system, ExitBehaviour behaviour);

// Closing (window, SIGINT, SIGTERM, end of `--seconds`), while the engine still runs: unless
// the settings say "hold", brings the pumps down (through the fall limit, but within
// `HydraulicSafety::kExitRampLimitMs`), closes the valves and blacks out the lights, and returns
// once that final frame went to the USB and 3D links. The links close after this.
//
// Thread: the main thread. A threaded engine is waited for (at most the ramp's limit and one
// second more); a synchronous one is advanced cycle by cycle.
void sendSafeStateBeforeClosing(Engine& engine);

}  // namespace wl
