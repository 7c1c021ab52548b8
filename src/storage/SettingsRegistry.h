#pragma once

#include <cstdint>
#include <span>

namespace wl {

struct SettingsRecord;

// Every entry of the settings record in use: its name, the part of the program that owns it, the
// value the store reset gives it and the range it is held in. The reset and the clamping of
// record values read from files both come from these tables; code reaches entries by the names
// below, never by raw numbers. Entries not listed have no use and are left as read.

enum class SettingOwner : std::uint8_t {
    Nobody,  // kept only for its reset value
    MainWindow,
    OperatingModes,
    ChannelSpace,
    OutputCycle,
    TimedSwitches,
    ManualPages,
    Sequencer,
    SequencerWindow,
    SceneTools,
    Player,
    Tracks,
    KeyKits,
    TrackLoop,
    PlayList,
    Schedule,
    ShowWindow,
};

struct SettingEntry {
    int index;
    const char* name;
    SettingOwner owner;
    std::int32_t reset;
    std::int32_t min;
    std::int32_t max;
};

// SettingsRec entries (signed 32-bit).
inline constexpr int kWheelSensitivitySetting = 1;   // music-show window's mouse wheel
inline constexpr int kToCodeTrackSetting = 3;        // " To Code track " choice
inline constexpr int kRecordBeforeExitSetting = 5;   // "Record before Exiting" choice
inline constexpr int kSequencerTopSetting = 6;       // then 7: left of the sequencer window
inline constexpr int kShowWindowTopSetting = 8;      // then 9: left of the music-show window
inline constexpr int kStartPlayListSetting = 10;     // " Start Play List " choice
inline constexpr int kPlayListClickSetting = 11;     // click mode of the play list
inline constexpr int kMasterJetSetting = 13;         // "Manual level max High All Jets "
inline constexpr int kNewTrackVolumeSetting = 14;    // volume for a new track
inline constexpr int kClearDmxSetting = 16;          // " Clear DMX " choice
inline constexpr int kUniversesSetting = 18;         // number of universes - 1
inline constexpr int kEditedUniverseSetting = 19;    // universe shown on the "Channels" page
inline constexpr int kOutputPageSetting = 21;        // first channel row of the manual pages
inline constexpr int kOutputWindowPageSetting = 22;  // page of the DMX output window
inline constexpr int kRewindStepSetting = 23;        // rewind step of the mouse wheel
inline constexpr int kPlayListEntrySetting = 24;     // current play-list entry
inline constexpr int kTransparencySetting = 25;      // window transparency
inline constexpr int kLightOnHourSetting = 26;       // then on minute, off hour, off minute
inline constexpr int kFirstEmulationSetting = 32;    // levels for A510, A511, A512
inline constexpr int kGateColourSetting = 35;        // the "Addr DMX" page's gate colour
inline constexpr int kFirstSwitchSetting = 45;       // switch X: 45 + 5X on hour .. 49 + 5X channel
inline constexpr int kSwitchSettingStride = 5;
inline constexpr int kLastSequenceSetting = 65;          // last sequence in use
inline constexpr int kPictureRedSetting = 66;            // then green, blue of the address pictures
inline constexpr int kLastModeSetting = 69;              // FountainMode as last chosen
inline constexpr int kFirstParameterJobSetting = 70;     // run modes of the five parameter buttons
inline constexpr int kPauseBetweenTracksSetting = 76;    // "Pause Between Tracks"
inline constexpr int kColourSchemeSetting = 77;          // colour scheme 0..5
inline constexpr int kSequencerPageSetting = 78;         // sequencer page
inline constexpr int kSpotRowSetting = 79;               // first row of the sequencer's spot area
inline constexpr int kValveRowSetting = 80;              // first row of its valve area
inline constexpr int kPenLevelSetting = 81;              // inverter (pen) level
inline constexpr int kLinkFirstRowSetting = 82;          // first row of the link area
inline constexpr int kCurrentSeqSetting = 83;            // edited sequence
inline constexpr int kFirstLevelButtonSetting = 84;      // the six level buttons, 84..89
inline constexpr int kFirstQuickSeqSetting = 90;         // buttons "1".."7" in entries 90..96
inline constexpr int kKitPageSetting = 97;               // keyboard kit page
inline constexpr int kFirstSpotsSetting = 101;           // spots of universes 1..8
inline constexpr int kFirstPumpsSetting = 111;           // pump channels of universes 1..8
inline constexpr int kFirstValvesSetting = 121;          // valve channels of universes 1..8
inline constexpr int kFirstParameterSeqSetting = 130;    // sequences of the five parameter buttons
inline constexpr int kFirstParameterSceneSetting = 136;  // their scenes

// SettingsFlags entries (bytes, 0 or 1).
inline constexpr int kOpenSoundFlag = 1;              // "Sound": open with the main window
inline constexpr int kOpenSequencerFlag = 2;          // "Seqvenser"
inline constexpr int kWheelDirectFlag = 3;            // "Direct": mouse-wheel direction
inline constexpr int kOpenButtonsFlag = 4;            // "Buttons"
inline constexpr int kFixedMinMaxFlag = 8;            // the output window's fixed min/max switch
inline constexpr int kSystemVolumeFlag = 9;           // "Volume of System allways 100%"
inline constexpr int kScheduleOnFlag = 10;            // the schedule's "ON"
inline constexpr int kLightsAlwaysFlag = 11;          // "Allways": lights without the light time
inline constexpr int kFirstNewTrackFlag = 12;         // new-track options 12..16
inline constexpr int kNewTrackHalfVolumeFlag = 19;    // "Volume of sound of fountain 50% "
inline constexpr int kTimeAboveEnvelopeFlag = 20;     // "Wiev Time above Envelope Track"
inline constexpr int kNextTrackOnRecordFlag = 21;     // "When Recording, Set the following track"
inline constexpr int kNextTrackPlusOneFlag = 22;      // "Next Track is +1"
inline constexpr int kFirstEscActionFlag = 23;        // six actions each: Esc 23, Backspace 29,
inline constexpr int kFirstBackspaceActionFlag = 29;  // Space 35
inline constexpr int kFirstSpaceActionFlag = 35;
inline constexpr int kKeyActionCount = 6;
inline constexpr int kFirstEmulationFlag = 41;    // send A510, A511, A512
inline constexpr int kAllowScheduleOffFlag = 44;  // "Allow to Switch OFF Shedule "
inline constexpr int kEnableAudioFlag = 45;       // "Enable Audio data"
inline constexpr int kValvesNoRampFlag = 47;      // "Min Time for Valves"
inline constexpr int kMinMaxOnlyPumpsFlag = 48;   // "Min Max Only For Punps"
inline constexpr int kWheelRewindFlag = 49;       // "Rewinding  by  Mouse Wheel "
inline constexpr int kFirstSwitchJobFlag = 50;    // "Job" of switches A..D
inline constexpr int kFirstSwitchStopFlag = 54;   // "STOP disable" of switches A..D
inline constexpr int kScheduleSecondsFlag = 59;   // "+Sec"
inline constexpr int kRedutFlag = 60;             // "Repeat Redut DMX2->DMX1  (392 to 480)"

// The listed entries of each table, in index order.
std::span<const SettingEntry> settingsRecEntries();
std::span<const SettingEntry> settingsFlagEntries();

// The store reset of the record: every entry 0, then the reset values of the tables.
//
// Thread: the engine. Never allocates.
void ResetSettingsRecord(SettingsRecord& settings);

// Holds every listed entry of a record read from a file in its range (a damaged or foreign file
// never puts an index out of range later); returns how many entries were changed.
//
// Thread: the engine. Never allocates.
int ClampSettingsRecord(SettingsRecord& settings);

}  // namespace wl
