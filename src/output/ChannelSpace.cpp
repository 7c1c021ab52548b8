/*
 * Lays out and describes the channel space. It sets the starting frame values, names channels such
 * as "A001", and works out from the settings how many universes are used. For each universe it
 * places the spots, pumps and valves one after another from channel 1. deviceKindOf and
 * PrintLabelChannel only read the DeviceMap that CountChannels fills, so CountChannels has to run
 * again after the settings change.
 */
#include "output/ChannelSpace.h"

#include <algorithm>
#include <cstdio>

#include "storage/SettingsRecord.h"
#include "storage/SettingsRegistry.h"

namespace wl {

namespace {

// The replacement may differ from the limit: a first channel above 511 becomes 512, while a length
// or a last spot channel above 511 becomes 511.
std::uint16_t clampedAbove(int value, int limit, int replacement) {
    return static_cast<std::uint16_t>(value > limit ? replacement : value);
}

// Negative entries read as 0. Entries above 0xFFFF read as 0xFFFF, so the later uint16 casts
// cannot wrap.
int storedCount(const SettingsRecord& settings, int entry) {
    return std::clamp(settings.SettingsRec[entry], 0, 0xFFFF);
}

}  // namespace

// These three frames start at full level (255); every other frame starts at zero.
ChannelSpace::ChannelSpace() {
    LightFrame.fill(255);
    InfluenceFrame.fill(255);
    ChannelMax.fill(255);
}

std::string ChannelLabel(int channel) {
    // Anything outside 1..kChannelCount gives an empty label. Otherwise the letter is the universe
    // and the three digits are the 1-based channel within it: channel kUniverseSize + 1 gives
    // "B001".
    if (channel < 1 || channel > kChannelCount) return {};
    char label[8];
    std::snprintf(label, sizeof label, "%c%03d", 'A' + (channel - 1) / kUniverseSize,
                  (channel - 1) % kUniverseSize + 1);
    return label;
}

void ResetFrames(ChannelSpace& space) {
    for (auto& universe : space.UniverseBuf) universe.fill(0);
    for (Frame* frame : {&space.SeqFrame, &space.FirstFrame, &space.RateFrame, &space.JetFrame,
                         &space.OutFrame, &space.ChannelTestLevel}) {
        frame->fill(0);
    }
    // The light frame goes back to 255 rather than 0. InfluenceFrame and ChannelMax keep their
    // values.
    space.LightFrame.fill(255);
}

std::uint16_t channelCountFor(const SettingsRecord& settings) {
    // The setting is clamped to 0..7 and counts extra universes: 0 gives one universe and 7 gives
    // eight.
    const int universes = std::clamp(settings.SettingsRec[kUniversesSetting], 0, 7) + 1;
    return static_cast<std::uint16_t>(kUniverseSize * universes);
}

void CountChannels(ChannelSpace& space, const SettingsRecord& settings) {
    space.ChannelCount = channelCountFor(settings);
    DeviceMap& m = space.Map;
    // Every universe is mapped, including those beyond the configured count.
    for (int u = 0; u < kUniverseCount; ++u) {
        // Every value comes from the unclamped ones; the clamps follow in a fixed order.
        const int spots = storedCount(settings, kFirstSpotsSetting + u);
        // Each spot takes three channels. For example, 10 spots, 20 pumps and 30 valves give spots
        // 1..30, pumps 31..50 and valves 51..80.
        const int spotLen = 3 * spots;
        const int pumpLen = storedCount(settings, kFirstPumpsSetting + u);
        const int valveLen = storedCount(settings, kFirstValvesSetting + u);
        const int spotLast = spotLen;
        const int pumpFirst = spotLast + 1;
        const int pumpLast = spotLen + pumpLen;
        const int valveFirst = pumpFirst + pumpLen;
        const int valveLast = spotLast + pumpLen + valveLen;

        m.SpotCount[u] = static_cast<std::uint16_t>(spots);
        m.SpotFirst[u] = 1;
        m.SpotLen[u] = clampedAbove(spotLen, 511, 511);
        m.PumpLen[u] = clampedAbove(pumpLen, 480, 480);
        m.ValveLen[u] = clampedAbove(valveLen, 512, 512);
        m.PumpFirst[u] = clampedAbove(pumpFirst, 511, 512);
        m.ValveFirst[u] = clampedAbove(valveFirst, 511, 512);
        m.SpotLast[u] = clampedAbove(spotLast, 511, 511);
        m.PumpLast[u] = clampedAbove(pumpLast, 512, 512);
        m.ValveLast[u] = clampedAbove(valveLast, 512, 512);
    }
}

// channel is 1-based within the universe. Spots are checked before pumps and pumps before valves,
// so where clamped ranges touch, the earlier kind wins.
DeviceKind deviceKindOf(const DeviceMap& map, int universe, int channel) {
    if (map.SpotLen[universe] > 0 && channel >= map.SpotFirst[universe] &&
        channel <= map.SpotLast[universe]) {
        // Spots start at channel 1 with three channels each, so channel 4 is the red of the second
        // spot and channel 6 its blue.
        switch (channel % 3) {
            case 1:
                return DeviceKind::SpotRed;
            case 2:
                return DeviceKind::SpotGreen;
            default:
                return DeviceKind::SpotBlue;
        }
    }
    if (map.PumpLen[universe] > 0 && channel >= map.PumpFirst[universe] &&
        channel <= map.PumpLast[universe]) {
        return DeviceKind::Pump;
    }
    if (map.ValveLen[universe] > 0 && channel >= map.ValveFirst[universe] &&
        channel <= map.ValveLast[universe]) {
        return DeviceKind::Valve;
    }
    return DeviceKind::Free;
}

DeviceMapLabels PrintLabelChannel(const DeviceMap& map, int u) {
    DeviceMapLabels labels;
    const auto n = [](int value) { return std::to_string(value); };
    if (map.SpotCount[u] == 0) {
        // The unallocated texts keep each block at the same number of lines as the filled one:
        // four for spots, three for pumps and valves.
        labels.spots = {" ", "Spots no allocated", " ", " "};
    } else {
        // SpotFirst is always 1, so the spot length is also the last spot channel.
        labels.spots = {"FirstChnl=01", "Last Chnl=" + n(map.SpotLen[u]),
                        "DMX Length=" + n(map.SpotLen[u]), "Spots=" + n(map.SpotCount[u])};
    }
    if (map.PumpLen[u] == 0) {
        labels.pumps = {" ", "Invertors no allocated", " "};
    } else {
        labels.pumps = {"FirstChnl= " + n(map.PumpFirst[u]), "Last Chnl= " + n(map.PumpLast[u]),
                        "DMX Length= " + n(map.PumpLen[u])};
    }
    if (map.ValveLen[u] == 0) {
        labels.valves = {" ", "Valve no allocated", " "};
    } else {
        labels.valves = {"FirstChnl=" + n(map.ValveFirst[u]), "Last Chnl=" + n(map.ValveLast[u]),
                         "DMX Length=" + n(map.ValveLen[u])};
    }
    return labels;
}

}  // namespace wl
