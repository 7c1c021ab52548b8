/*
 * Holds two constexpr tables describing the listed entries of the settings record's SettingsRec
 * and SettingsFlags arrays, plus the two operations built on them. ResetSettingsRecord zeroes both
 * arrays and then writes each entry's reset value. ClampSettingsRecord pulls each listed entry
 * back into its min..max range after a record is read, and counts the changes. Compile-time checks
 * keep each table sorted, in bounds and with resets inside their ranges, and the span accessors
 * expose the same tables to other code. Entries absent from the tables are zeroed by the reset and
 * never clamped.
 */
#include "storage/SettingsRegistry.h"

#include <algorithm>
#include <array>
#include <climits>

#include "storage/SettingsRecord.h"

namespace wl {

namespace {

using O = SettingOwner;

// The range -kAny..kAny runs from INT_MIN + 1 to INT_MAX, so an entry with it is changed by
// clamping only if it holds INT_MIN; the Nobody entries use it, so in effect only their reset
// value applies.
constexpr std::int32_t kAny = INT_MAX;
// 512 * 8 - 25 = 4071 is the largest first row that still leaves 25 rows inside 4096.
constexpr std::int32_t kManualPageLastRow = 512 * 8 - 25;  // the manual pages show 25 rows

// Each row gives index, name, owner, reset, min and max. Missing indexes (12, 15, 17, ...) are
// reset to 0 and never clamped. Example: SequencerTop resets to 250 and is held in -10000..10000.
constexpr SettingEntry kRec[] = {
    {1, "WheelSensitivity", O::TrackLoop, 30, 1, 1000},
    {2, "Unused2", O::Nobody, 1, -kAny, kAny},
    {3, "ToCodeTrack", O::Player, 1, 0, 2},
    {4, "Unused4", O::Nobody, 1, -kAny, kAny},
    {5, "RecordBeforeExit", O::ShowWindow, 1, 0, 9},
    {6, "SequencerTop", O::SequencerWindow, 250, -10000, 10000},
    {7, "SequencerLeft", O::SequencerWindow, 150, -10000, 10000},
    {8, "ShowWindowTop", O::ShowWindow, 350, -10000, 10000},
    {9, "ShowWindowLeft", O::ShowWindow, 250, -10000, 10000},
    {10, "StartPlayList", O::PlayList, 1, 0, 2},
    {11, "PlayListClick", O::PlayList, 1, 0, 1},
    {13, "MasterJet", O::OutputCycle, 255, 0, 255},
    {14, "NewTrackVolume", O::Tracks, 0, 0, 100},
    {16, "ClearDmx", O::Player, 0, 0, 4},
    {18, "Universes", O::ChannelSpace, 0, 0, 7},
    {19, "EditedUniverse", O::ChannelSpace, 0, 0, 7},
    {21, "OutputPage", O::ManualPages, 0, 0, kManualPageLastRow},
    {22, "OutputWindowPage", O::ManualPages, 0, 0, 15},
    {23, "RewindStep", O::TrackLoop, 0, 0, 1000},
    {24, "PlayListEntry", O::PlayList, 0, 0, 100000},
    {25, "Transparency", O::ShowWindow, 0, 0, 255},
    {26, "LightOnHour", O::TimedSwitches, 20, 0, 24},
    {27, "LightOnMinute", O::TimedSwitches, 0, 0, 60},
    {28, "LightOffHour", O::TimedSwitches, 23, 0, 24},
    {29, "LightOffMinute", O::TimedSwitches, 0, 0, 60},
    {32, "EmulationA510", O::OutputCycle, 0, 0, 255},
    {33, "EmulationA511", O::OutputCycle, 0, 0, 255},
    {34, "EmulationA512", O::OutputCycle, 0, 0, 255},
    {35, "GateColour", O::ChannelSpace, 0, 0, 255},
    {45, "SwitchAOnHour", O::TimedSwitches, 0, 0, 24},
    {46, "SwitchAOnMinute", O::TimedSwitches, 0, 0, 60},
    {47, "SwitchAOffHour", O::TimedSwitches, 0, 0, 24},
    {48, "SwitchAOffMinute", O::TimedSwitches, 0, 0, 60},
    {49, "SwitchAChannel", O::TimedSwitches, 0, 0, 4096},
    {50, "SwitchBOnHour", O::TimedSwitches, 0, 0, 24},
    {51, "SwitchBOnMinute", O::TimedSwitches, 0, 0, 60},
    {52, "SwitchBOffHour", O::TimedSwitches, 0, 0, 24},
    {53, "SwitchBOffMinute", O::TimedSwitches, 0, 0, 60},
    {54, "SwitchBChannel", O::TimedSwitches, 0, 0, 4096},
    {55, "SwitchCOnHour", O::TimedSwitches, 0, 0, 24},
    {56, "SwitchCOnMinute", O::TimedSwitches, 0, 0, 60},
    {57, "SwitchCOffHour", O::TimedSwitches, 0, 0, 24},
    {58, "SwitchCOffMinute", O::TimedSwitches, 0, 0, 60},
    {59, "SwitchCChannel", O::TimedSwitches, 0, 0, 4096},
    {60, "SwitchDOnHour", O::TimedSwitches, 0, 0, 24},
    {61, "SwitchDOnMinute", O::TimedSwitches, 0, 0, 60},
    {62, "SwitchDOffHour", O::TimedSwitches, 0, 0, 24},
    {63, "SwitchDOffMinute", O::TimedSwitches, 0, 0, 60},
    {64, "SwitchDChannel", O::TimedSwitches, 0, 0, 4096},
    {65, "LastSequence", O::Sequencer, 0, 0, 255},
    {66, "PictureRed", O::ChannelSpace, 0, 0, 255},
    {67, "PictureGreen", O::ChannelSpace, 0, 0, 255},
    {68, "PictureBlue", O::ChannelSpace, 0, 0, 255},
    {69, "LastMode", O::OperatingModes, 0, 0, 38},
    {70, "ParameterJob1", O::SequencerWindow, 0, 0, 2},
    {71, "ParameterJob2", O::SequencerWindow, 0, 0, 2},
    {72, "ParameterJob3", O::SequencerWindow, 0, 0, 2},
    {73, "ParameterJob4", O::SequencerWindow, 0, 0, 2},
    {74, "ParameterJob5", O::SequencerWindow, 0, 0, 2},
    {76, "PauseBetweenTracks", O::Player, 0, 0, 1000},
    {77, "ColourScheme", O::MainWindow, 0, 0, 5},
    {78, "SequencerPage", O::SequencerWindow, 1, 0, 4},
    {79, "SpotRow", O::SequencerWindow, 0, 0, 255},
    {80, "ValveRow", O::SequencerWindow, 0, 0, 255},
    {81, "PenLevel", O::SceneTools, 255, 0, 255},
    {82, "LinkFirstRow", O::SequencerWindow, 0, 0, 4096},
    {83, "CurrentSeq", O::Sequencer, 0, 0, 255},
    {84, "LevelButton6", O::SceneTools, 0, 0, 255},
    {85, "LevelButton5", O::SceneTools, 64, 0, 255},
    {86, "LevelButton4", O::SceneTools, 127, 0, 255},
    {87, "LevelButton3", O::SceneTools, 160, 0, 255},
    {88, "LevelButton2", O::SceneTools, 196, 0, 255},
    {89, "LevelButton1", O::SceneTools, 255, 0, 255},
    {90, "QuickSeq1", O::Sequencer, 0, 0, 255},
    {91, "QuickSeq2", O::Sequencer, 0, 0, 255},
    {92, "QuickSeq3", O::Sequencer, 0, 0, 255},
    {93, "QuickSeq4", O::Sequencer, 0, 0, 255},
    {94, "QuickSeq5", O::Sequencer, 0, 0, 255},
    {95, "QuickSeq6", O::Sequencer, 0, 0, 255},
    {96, "QuickSeq7", O::Sequencer, 0, 0, 255},
    {97, "KitPage", O::KeyKits, 0, 0, 6},
    {101, "SpotsA", O::ChannelSpace, 1, 0, 170},
    {102, "SpotsB", O::ChannelSpace, 1, 0, 170},
    {103, "SpotsC", O::ChannelSpace, 1, 0, 170},
    {104, "SpotsD", O::ChannelSpace, 1, 0, 170},
    {105, "SpotsE", O::ChannelSpace, 1, 0, 170},
    {106, "SpotsF", O::ChannelSpace, 1, 0, 170},
    {107, "SpotsG", O::ChannelSpace, 1, 0, 170},
    {108, "SpotsH", O::ChannelSpace, 1, 0, 170},
    {109, "Unused109", O::Nobody, 1, -kAny, kAny},
    {110, "Unused110", O::Nobody, 1, -kAny, kAny},
    {111, "PumpsA", O::ChannelSpace, 0, 0, 512},
    {112, "PumpsB", O::ChannelSpace, 0, 0, 512},
    {113, "PumpsC", O::ChannelSpace, 0, 0, 512},
    {114, "PumpsD", O::ChannelSpace, 0, 0, 512},
    {115, "PumpsE", O::ChannelSpace, 0, 0, 512},
    {116, "PumpsF", O::ChannelSpace, 0, 0, 512},
    {117, "PumpsG", O::ChannelSpace, 0, 0, 512},
    {118, "PumpsH", O::ChannelSpace, 0, 0, 512},
    {121, "ValvesA", O::ChannelSpace, 0, 0, 512},
    {122, "ValvesB", O::ChannelSpace, 0, 0, 512},
    {123, "ValvesC", O::ChannelSpace, 0, 0, 512},
    {124, "ValvesD", O::ChannelSpace, 0, 0, 512},
    {125, "ValvesE", O::ChannelSpace, 0, 0, 512},
    {126, "ValvesF", O::ChannelSpace, 0, 0, 512},
    {127, "ValvesG", O::ChannelSpace, 0, 0, 512},
    {128, "ValvesH", O::ChannelSpace, 0, 0, 512},
    {130, "ParameterSeq1", O::SequencerWindow, 0, 0, 255},
    {131, "ParameterSeq2", O::SequencerWindow, 0, 0, 255},
    {132, "ParameterSeq3", O::SequencerWindow, 0, 0, 255},
    {133, "ParameterSeq4", O::SequencerWindow, 0, 0, 255},
    {134, "ParameterSeq5", O::SequencerWindow, 0, 0, 255},
    {136, "ParameterScene1", O::SequencerWindow, 0, 0, 255},
    {137, "ParameterScene2", O::SequencerWindow, 0, 0, 255},
    {138, "ParameterScene3", O::SequencerWindow, 0, 0, 255},
    {139, "ParameterScene4", O::SequencerWindow, 0, 0, 255},
    {140, "ParameterScene5", O::SequencerWindow, 0, 0, 255},
};

// Every flag is a check box: 0 or 1.
constexpr SettingEntry flag(int index, const char* name, SettingOwner owner) {
    // Reset 0 and range 0..1 for every flag, so each flag resets to off.
    return {index, name, owner, 0, 0, 1};
}

// These indexes number the SettingsFlags array, separate from kRec's, so flag 1 and record entry 1
// are unrelated.
constexpr SettingEntry kFlags[] = {
    flag(1, "OpenSound", O::MainWindow),
    flag(2, "OpenSequencer", O::MainWindow),
    flag(3, "WheelDirect", O::TrackLoop),
    flag(4, "OpenButtons", O::MainWindow),
    flag(8, "FixedMinMax", O::ManualPages),
    flag(9, "SystemVolume", O::Player),
    flag(10, "ScheduleOn", O::Schedule),
    flag(11, "LightsAlways", O::TimedSwitches),
    flag(12, "NewTrackDeleteEffects", O::Tracks),
    flag(13, "NewTrackClearTracks", O::Tracks),
    flag(14, "NewTrackDeleteAnticipation", O::Tracks),
    flag(15, "NewTrackClearNames", O::Tracks),
    flag(16, "NewTrackAddToPlayList", O::Tracks),
    flag(19, "NewTrackHalfVolume", O::Tracks),
    flag(20, "TimeAboveEnvelope", O::ShowWindow),
    flag(21, "NextTrackOnRecord", O::KeyKits),
    flag(22, "NextTrackPlusOne", O::KeyKits),
    flag(23, "EscResetDmx", O::KeyKits),
    flag(24, "EscStopSequences", O::KeyKits),
    flag(25, "EscRemoveSelection", O::KeyKits),
    flag(26, "EscStartLineToZero", O::KeyKits),
    flag(27, "EscPlayFromStartLine", O::KeyKits),
    flag(28, "EscActivateWindows", O::KeyKits),
    flag(29, "BackspaceResetDmx", O::KeyKits),
    flag(30, "BackspaceStopSequences", O::KeyKits),
    flag(31, "BackspaceRemoveSelection", O::KeyKits),
    flag(32, "BackspaceStartLineToZero", O::KeyKits),
    flag(33, "BackspacePlayFromStartLine", O::KeyKits),
    flag(34, "BackspaceActivateWindows", O::KeyKits),
    flag(35, "SpaceResetDmx", O::KeyKits),
    flag(36, "SpaceStopSequences", O::KeyKits),
    flag(37, "SpaceRemoveSelection", O::KeyKits),
    flag(38, "SpaceStartLineToZero", O::KeyKits),
    flag(39, "SpacePlayFromStartLine", O::KeyKits),
    flag(40, "SpaceActivateWindows", O::KeyKits),
    flag(41, "EmulateA510", O::OutputCycle),
    flag(42, "EmulateA511", O::OutputCycle),
    flag(43, "EmulateA512", O::OutputCycle),
    flag(44, "AllowScheduleOff", O::Schedule),
    flag(45, "EnableAudio", O::Player),
    flag(47, "ValvesNoRamp", O::OutputCycle),
    flag(48, "MinMaxOnlyPumps", O::OutputCycle),
    flag(49, "WheelRewind", O::TrackLoop),
    flag(50, "SwitchAJob", O::TimedSwitches),
    flag(51, "SwitchBJob", O::TimedSwitches),
    flag(52, "SwitchCJob", O::TimedSwitches),
    flag(53, "SwitchDJob", O::TimedSwitches),
    flag(54, "SwitchAStopDisable", O::TimedSwitches),
    flag(55, "SwitchBStopDisable", O::TimedSwitches),
    flag(56, "SwitchCStopDisable", O::TimedSwitches),
    flag(57, "SwitchDStopDisable", O::TimedSwitches),
    flag(59, "ScheduleSeconds", O::Schedule),
    flag(60, "Redut", O::OutputCycle),
};

// The tables are in index order and inside the record.
constexpr bool ordered(std::span<const SettingEntry> entries, int size) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // size is an exclusive bound: index 0 and every index from size upward are rejected.
        if (entries[i].index <= 0 || entries[i].index >= size) return false;
        // Strictly increasing order also rules out a duplicated index.
        if (i > 0 && entries[i].index <= entries[i - 1].index) return false;
        // A reset outside its own range would be undone by the first clamp after a reset, so such
        // a row is rejected.
        if (entries[i].reset < entries[i].min || entries[i].reset > entries[i].max) return false;
    }
    return true;
}
// These run at compile time, so a row that is out of order, out of bounds or has a bad reset stops
// the build.
static_assert(ordered(kRec, 256));
static_assert(ordered(kFlags, 256));

}  // namespace

std::span<const SettingEntry> settingsRecEntries() {
    // The span views a namespace-scope array that lives for the whole program, so callers may keep
    // it.
    return kRec;
}

std::span<const SettingEntry> settingsFlagEntries() {
    return kFlags;
}

void ResetSettingsRecord(SettingsRecord& settings) {
    // Zeroing first gives 0 to every unlisted index, including index 0 and the gaps.
    settings.SettingsRec.fill(0);
    settings.SettingsFlags.fill(0);
    for (const SettingEntry& entry : kRec) settings.SettingsRec[entry.index] = entry.reset;
    for (const SettingEntry& entry : kFlags) {
        // The cast narrows the int32 reset to the flag byte; every flag row is built by flag()
        // with reset 0, so nothing is lost.
        settings.SettingsFlags[entry.index] = static_cast<std::uint8_t>(entry.reset);
    }
}

int ClampSettingsRecord(SettingsRecord& settings) {
    int changed = 0;
    // One generic lambda serves both arrays. It widens the element to int32, clamps it to the
    // entry's range, and writes it back in the element's own type only when the value moved,
    // counting that as one change.
    const auto hold = [&changed](auto& value, const SettingEntry& entry) {
        // Example: SequencerTop read as 20000 becomes 10000 and counts 1; a flag byte of 7 becomes
        // 1 and counts 1; values already in range count 0.
        const auto held = std::clamp<std::int32_t>(value, entry.min, entry.max);
        if (held == value) return;
        // remove_reference_t turns the deduced reference back into the element type: int32 for the
        // record, the flag byte for flags.
        value = static_cast<std::remove_reference_t<decltype(value)>>(held);
        ++changed;
    };
    // Only listed indexes are visited, so unlisted entries keep whatever the file held.
    for (const SettingEntry& entry : kRec) hold(settings.SettingsRec[entry.index], entry);
    for (const SettingEntry& entry : kFlags) hold(settings.SettingsFlags[entry.index], entry);
    // The total over both tables; 0 means the record was already inside every range.
    return changed;
}

}  // namespace wl
