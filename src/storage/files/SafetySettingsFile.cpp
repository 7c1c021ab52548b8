/*
 * Reads and writes the [Safety] section of the program's settings file. readSafetyRules passes
 * each entry of the section to Reader, which parses it into a SafetyRulesReading and records one
 * problem line per rejected value. LoadSafetySettings applies that result and reports every
 * problem in one message. SaveSafetySettings rereads the file, sets only the keys whose value
 * differs, and saves.
 */
#include "storage/files/SafetySettingsFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "storage/ErrorReporter.h"
#include "storage/files/SettingsFile.h"

namespace wl {

namespace {

constexpr const char* kSection = "Safety";
constexpr std::string_view kRise = "PumpRisePerSecond";
constexpr std::string_view kFall = "PumpFallPerSecond";
constexpr std::string_view kValve = "ValveMinMs";
constexpr std::string_view kCeiling = "PumpCeiling";
constexpr std::string_view kOnExit = "OnExit";

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A whole decimal number in 0..`max`, or nothing.
std::optional<std::int32_t> wholeNumber(std::string_view text, std::int32_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no '+' and no blanks, so "+5" and " 5" fail. "-3" parses but fails the
    // value < 0 test, and digits beyond the int64 range give an error. Reading into int64 lets
    // values above max be rejected before the narrowing cast.
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || rest != end || error != std::errc() || value < 0 || value > max) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

struct Reader {
    SafetyRulesReading& reading;

    void problem(std::string_view key, std::string_view value, std::string_view why) {
        reading.problems.push_back(std::string(key) + "=" + std::string(value) + ": " +
                                   std::string(why));
    }

    // An empty value reads as absent: the rule is off.
    void number(std::string_view key, std::string_view value, std::int32_t max,
                std::int32_t& into) {
        if (value.empty()) return;
        if (const auto read = wholeNumber(value, max)) {
            into = *read;
        } else {
            // The target keeps its earlier value, so a rejected number leaves that rule as it was.
            problem(key, value, "not a whole number in 0.." + std::to_string(max) + ", rule off");
        }
    }

    void ceiling(std::string_view key, std::string_view value) {
        // The channel number is whatever follows the prefix: "PumpCeiling12" gives 12, while
        // "PumpCeiling0" and non-digit suffixes are rejected.
        const auto channel = wholeNumber(key.substr(kCeiling.size()), kChannelCount);
        if (!channel || *channel == 0) {
            problem(key, value, "no such channel (1.." + std::to_string(kChannelCount) + ")");
            return;
        }
        // level starts at 0, so an empty or rejected level stores 0 for that channel.
        std::int32_t level = 0;
        number(key, value, 255, level);
        reading.rules.PumpCeiling[*channel] = static_cast<std::uint8_t>(level);
    }

    void onExit(std::string_view key, std::string_view value) {
        // An empty value counts as safe, as does "safe" in any letter case.
        if (value.empty() || sameText(value, "safe")) {
            reading.rules.OnExit = ExitBehaviour::Safe;
        } else if (sameText(value, "hold")) {
            reading.rules.OnExit = ExitBehaviour::Hold;
        } else {
            problem(key, value, "neither safe nor hold, safe taken");
        }
    }

    void entry(std::string_view key, std::string_view value) {
        SafetyRules& rules = reading.rules;
        if (sameText(key, kRise)) {
            number(key, value, SafetyRules::kMaxLevelsPerSecond, rules.PumpRisePerSecond);
        } else if (sameText(key, kFall)) {
            number(key, value, SafetyRules::kMaxLevelsPerSecond, rules.PumpFallPerSecond);
        } else if (sameText(key, kValve)) {
            number(key, value, SafetyRules::kMaxValveMs, rules.ValveMinMs);
        } else if (sameText(key, kOnExit)) {
            onExit(key, value);
        } else if (key.size() > kCeiling.size() &&
                   sameText(key.substr(0, kCeiling.size()), kCeiling)) {
            ceiling(key, value);
        } else {
            problem(key, value, "not a safety setting, ignored");
        }
    }
};

const char* exitText(ExitBehaviour behaviour) {
    return behaviour == ExitBehaviour::Hold ? "hold" : "safe";
}

}  // namespace

SafetyRulesReading readSafetyRules(const IniFile& settings) {
    SafetyRulesReading reading;
    Reader reader{reading};
    for (const IniEntry& entry : settings.entries(kSection)) reader.entry(entry.key, entry.value);
    return reading;
}

void LoadSafetySettings(const std::string& programDir, SafetyRules& rules, ErrorReporter& errors) {
    const IniFile settings(settingsFilePath(programDir));
    SafetyRulesReading reading = readSafetyRules(settings);
    // Rules are applied even when problems were found; each rejected value left its rule at the
    // reading's starting value.
    rules = reading.rules;
    if (reading.problems.empty()) return;
    std::string text = "[Safety] of " + settingsFilePath(programDir) + ":";
    for (const std::string& problem : reading.problems) text += "\n" + problem;
    // All problems go out in one report, one per line, under a header naming the file.
    errors.ReportError(kSection, "LoadSafetySettings", text);
}

void SaveSafetySettings(const std::string& programDir, const SafetyRules& rules,
                        ErrorReporter& errors) {
    IniFile settings(settingsFilePath(programDir));
    const SafetyRules stored = readSafetyRules(settings).rules;
    // Comparing with what the file already holds lets an unchanged set of rules skip the write.
    if (stored == rules) return;
    const auto number = [&](std::string_view key, std::int32_t now, std::int32_t was) {
        // Only keys whose value differs are set, so the lines of untouched keys stay as they were.
        if (now != was) settings.set(kSection, key, std::to_string(now));
    };
    number(kRise, rules.PumpRisePerSecond, stored.PumpRisePerSecond);
    number(kFall, rules.PumpFallPerSecond, stored.PumpFallPerSecond);
    number(kValve, rules.ValveMinMs, stored.ValveMinMs);
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        number(std::string(kCeiling) + std::to_string(channel), rules.PumpCeiling[channel],
               stored.PumpCeiling[channel]);
    }
    if (rules.OnExit != stored.OnExit) settings.set(kSection, kOnExit, exitText(rules.OnExit));
    // An empty string from save() is taken as success; anything else is reported together with the
    // file path.
    if (const std::string failure = settings.save(); !failure.empty()) {
        errors.ReportError(kSection, "SaveSafetySettings",
                           "cannot write " + settingsFilePath(programDir) + ": " + failure);
    }
}

}  // namespace wl
