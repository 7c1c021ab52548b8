#pragma once

#include <string>
#include <vector>

#include "output/HydraulicSafety.h"

namespace wl {

class ErrorReporter;
class IniFile;

// The hydraulic safety rules in the section [Safety] of the settings file:
//   PumpRisePerSecond, PumpFallPerSecond  levels a second, 1..25500 (0 or absent: no limit)
//   ValveMinMs                            milliseconds, 1..60000 (0 or absent: no minimum)
//   PumpCeiling<channel>                  channel 1..4096, level 1..255 (0 or absent: none)
//   OnExit                                safe (the default) or hold
// A value that does not read is reported and read as off (OnExit as safe); the file keeps it
// as it was written until the operator sets that rule.
//
// Thread: the engine for all of these (start-up and closing run inside it). Allocates.

struct SafetyRulesReading {
    SafetyRules rules;
    std::vector<std::string> problems;  // one text for each value that did not read
};
SafetyRulesReading readSafetyRules(const IniFile& settings);

// Start-up: the rules from the settings file of `programDir`; the values that did not read are
// reported to the operator and the event log at once.
void LoadSafetySettings(const std::string& programDir, SafetyRules& rules, ErrorReporter& errors);

// Closing: writes the rules that differ from what the file says (none: the file is not written),
// so a rule the operator never changed stays exactly as it was written.
void SaveSafetySettings(const std::string& programDir, const SafetyRules& rules,
                        ErrorReporter& errors);

}  // namespace wl
