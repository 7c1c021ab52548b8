/*
 * Puts the show tables back to their empty state: sequencer tables, channel names, settings
 * record, channel limits and test levels, key kits, track clips, schedule and macro tables.
 * ResetStore also empties the scene store first, while ResetStoreTables leaves it as it is.
 */
#include "storage/files/StoreReset.h"

#include <algorithm>

#include "storage/SettingsRegistry.h"

namespace wl {

namespace {

constexpr std::uint8_t kResetChannelMax = 255;

void clear(std::span<std::byte> table) {
    std::fill(table.begin(), table.end(), std::byte{0});
}

}  // namespace

void ResetStore(ShowTables& tables, bool programStart) {
    tables.sequencer.SceneStore.clear();
    ResetStoreTables(tables, programStart);
}

void ResetStoreTables(ShowTables& tables, bool programStart) {
    ResetSequencerTables(tables.sequencer, programStart);
    for (Name& name : tables.sequencer.ChannelNames) name.fill(0);
    ResetSettingsRecord(tables.settings);
    tables.channels.ChannelMin.fill(0);
    // With a minimum of 0 and a maximum of 255, every channel starts with the full level range.
    tables.channels.ChannelMax.fill(kResetChannelMax);
    tables.channels.ChannelTestLevel.fill(0);
    tables.channels.ChannelTestCheck.fill(0);
    tables.fileOnly.Reserved.fill(0);
    ResetKeyKits(tables.kits);
    ResetTrackClips(tables.clips);
    ResetSchedule(tables.schedule);
    // The macro tables are spans over byte storage, so clearing them through a const reference
    // still zeroes the bytes they view.
    const ForeignTables& macros = tables.foreign;
    for (std::span<std::byte> table : {macros.MacroStore, macros.MacroMode, macros.MacroTabA,
                                       macros.MacroTabB, macros.MacroTabC, macros.MacroNames}) {
        clear(table);
    }
}

}  // namespace wl
