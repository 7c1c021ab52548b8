/*
 * Runs one 10 ms output cycle in two halves. composeFrame takes the frames in ChannelSpace through
 * a fixed order of stages, from mode selection to the universe split and the safety stage.
 * finishCycle runs after the links have sent the universes; it feeds the monitors, counts the
 * Output column and records the timing. The start time stored by composeFrame is what finishCycle
 * measures against, so the two calls must alternate in that order.
 */
#include "output/OutputCycle.h"

#include "output/FountainModes.h"
#include "output/FrameShaping.h"
#include "output/OutputSettings.h"
#include "storage/SettingsRecord.h"

namespace wl {

namespace {

// With the schedule on, macros are sent as they are: the track's effects do not belong to them.
bool effectsBypassed(const CycleSources& sources) {
    // Both conditions must hold: with the schedule off, even a macro mode goes through RateDMX.
    return sources.settings.SettingsFlags[kScheduleOnFlag] != 0 &&
           sources.FountainMode >= kFirstMacroMode;
}

}  // namespace

OutputCycle::OutputCycle() {
    EffectCounter.fill(1);
}

void OutputCycle::composeFrame(const CycleSources& sources) {
    // Kept for finishCycle, which measures the whole cycle from this point.
    cycleStartNs_ = clock_->nanoseconds();
    timing.cycleStarted(cycleStartNs_);
    ChannelSpace& space = sources.channels;
    const SettingsRecord& settings = sources.settings;
    const std::uint8_t mode = sources.FountainMode;

    // Updated first, because both the driven-channel marking and RateDMX read the links.
    links_.update(sources.sequencer);
    if (!sources.show.EndOfSong) {
        // In other modes driven_ is not cleared; it keeps its last marks.
        if (modeReadsSequencer(mode)) {
            markDrivenChannels(driven_, sources.sequencer, links_,
                               settings.SettingsRec[kLastSequenceSetting], space.ChannelCount);
        }
        CarryModeFontanToFirst(space, mode, driven_);
    }
    LightOn(space, settings, sources.switches.LightTimeOn);
    // Effects are skipped entirely; the rate frame gets the first frame unchanged.
    if (effectsBypassed(sources)) {
        copyFirstToRate(space);
    } else {
        RateDMX(space, sources.effects, EffectCounter, rateWork_, sources.sequencer, links_,
                sources.show.PlayTick);
    }
    ValveQuicle(space, settings);
    MasterJet(space, settings);
    rescaleMinMax(space, settings);
    copyJetToOut(space);
    InfluencePump(space);
    BlockOfSwitch(space.OutFrame, sources.switches, settings, mode);
    // Runs after the switch blocking, so in mode OFF it acts on the frame the switches already
    // shaped.
    if (mode == kModeOff) BlackOUT(space, settings, sources.requests);
    BlockOfEmulation(space, settings);
    repeatRedut(space, settings);
    CaseBufOutToBufDMX(space);
    // Given the fixed cycle length rather than measured time, so the safety ramps follow cycles,
    // not wall-clock jitter.
    safety.apply(space, kOutputCycleMs);
}

void OutputCycle::finishCycle(const CycleSources& sources, std::int64_t nowMs) {
    fillMonitor(monitor, sources.channels, sources.monitor);
    countOutputColumnCycle(column, sources.channels.OutFrame,
                           sources.settings.SettingsRec[kOutputPageSetting]);
    const std::int64_t endNs = clock_->nanoseconds();
    timing.cycleFinished(endNs);
    // Only the displayed cycle time depends on the checkbox; TicOUT runs every cycle.
    if (statistics.CheckBoxTic) showCycleTime(statistics, endNs - cycleStartNs_);
    TicOUT(statistics, nowMs);
}

}  // namespace wl
