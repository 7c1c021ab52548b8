/*
 * Checks the settings record's reset, its clamping of values read from a file, and the entry
 * tables that both rely on. ResetSettingsRecord writes every entry, and ClampSettingsRecord
 * returns how many values it moved into range.
 */
#include "storage/SettingsRegistry.h"

#include <gtest/gtest.h>

#include "storage/SettingsRecord.h"

namespace wl {
namespace {

// Filling with -7 and 9 first means any entry or flag the reset skipped would still show those
// values.
TEST(SettingsRegistryTest, TheResetGivesTheListedValuesAndZeroElsewhere) {
    SettingsRecord settings;
    settings.SettingsRec.fill(-7);
    settings.SettingsFlags.fill(9);
    ResetSettingsRecord(settings);
    // Entries that are not listed, such as 12 and 255, must come back as 0, not as -7.
    const std::pair<int, int> values[] = {{kWheelSensitivitySetting, 30},
                                          {kMasterJetSetting, 255},
                                          {kLightOnHourSetting, 20},
                                          {kLightOnHourSetting + 2, 23},
                                          {kPenLevelSetting, 255},
                                          {kFirstLevelButtonSetting, 0},
                                          {kFirstLevelButtonSetting + 5, 255},
                                          {kFirstSpotsSetting + 7, 1},
                                          {110, 1},
                                          {12, 0},
                                          {255, 0}};
    for (const auto& [entry, value] : values)
        EXPECT_EQ(settings.SettingsRec[entry], value) << entry;
    // ASSERT stops at the first bad flag, so a missed range yields one failure instead of 256.
    for (int flag = 0; flag < 256; ++flag) ASSERT_EQ(settings.SettingsFlags[flag], 0) << flag;
}

// Four values lie outside their ranges: 99 universes drops to 7, -3 rises to 0, 1000 drops to 38,
// and flag 200 drops to 1. Colour scheme 5 is inside its range, and entry 12 has no range, so
// neither is counted.
TEST(SettingsRegistryTest, ValuesFromAFileAreHeldInTheirRangesAndUnlistedOnesLeftAlone) {
    SettingsRecord settings;
    ResetSettingsRecord(settings);
    settings.SettingsRec[kUniversesSetting] = 99;
    settings.SettingsRec[kCurrentSeqSetting] = -3;
    settings.SettingsRec[kLastModeSetting] = 1000;
    settings.SettingsRec[kColourSchemeSetting] = 5;
    settings.SettingsRec[12] = 123456;  // no use: as read
    settings.SettingsFlags[kScheduleOnFlag] = 200;
    EXPECT_EQ(ClampSettingsRecord(settings), 4);
    EXPECT_EQ(settings.SettingsRec[kUniversesSetting], 7);
    EXPECT_EQ(settings.SettingsRec[kCurrentSeqSetting], 0);
    EXPECT_EQ(settings.SettingsRec[kLastModeSetting], 38);
    EXPECT_EQ(settings.SettingsRec[kColourSchemeSetting], 5);
    EXPECT_EQ(settings.SettingsRec[12], 123456);
    EXPECT_EQ(settings.SettingsFlags[kScheduleOnFlag], 1);
    // A second pass returns 0, so clamping twice changes nothing.
    EXPECT_EQ(ClampSettingsRecord(settings), 0) << "a held record stays as it is";
}

// Both tables must give every entry a non-empty name and a reset value between its min and max;
// otherwise a reset record would itself be clamped.
TEST(SettingsRegistryTest, EveryEntryHasANameAndAResetInsideItsRange) {
    for (const auto table : {settingsRecEntries(), settingsFlagEntries()}) {
        for (const SettingEntry& entry : table) {
            EXPECT_NE(std::string(entry.name), "") << entry.index;
            EXPECT_LE(entry.min, entry.reset) << entry.name;
            EXPECT_LE(entry.reset, entry.max) << entry.name;
        }
    }
}

}  // namespace
}  // namespace wl
