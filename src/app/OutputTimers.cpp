/*
 * Registers, starts and stops the output window's scheduler tasks and holds their bodies. The
 * output cycle task takes the emergency signal, composes a frame, sends it to the USB link and
 * then the 3D link, finishes the cycle and publishes a snapshot. The slower option task refreshes
 * the column caption, the switch outputs, the channel count and the USB indicator.
 */
#include "app/OutputTimers.h"

#include "app/OutputSnapshot.h"
#include "app/SafetyCommands.h"
#include "app/System.h"
#include "app/SystemViews.h"
#include "output/FrameShaping.h"

namespace wl {

namespace {

void stopIfRegistered(Scheduler& scheduler, const std::optional<Scheduler::TaskId>& timer) {
    if (timer) scheduler.stop(*timer);
}

}  // namespace

void createOutputTimers(System& system) {
    system.channels.InfluenceFrame.fill(kNoPumpInfluence);
    Scheduler& scheduler = system.scheduler;
    OutputTimerIds& timers = system.outputTimers;
    // Tasks are added only on the first creation and their ids are kept, so creating the window
    // again restarts the same tasks and registers no duplicates.
    if (!timers.TimerDMX) {
        timers.TimerDMX =
            scheduler.addTask("TimerDMX", kOutputCycleMs, [&system] { TimerDMXTimer(system); });
        timers.tmrCopyFromOption = scheduler.addTask("tmrCopyFromOption", kOptionTimerMs,
                                                     [&system] { tmrCopyFromOptionTimer(system); });
        // Registered as a one-shot task and not started here.
        timers.tmrMacro = scheduler.addTask(
            "tmrMacro", kMacroLabelMs, [&system] { macroLabelTimer(system.macroPage); },
            /*periodic=*/false);
    }
    scheduler.start(*timers.TimerDMX);
    scheduler.start(*timers.tmrCopyFromOption);
}

void stopOutputTimers(System& system) {
    const OutputTimerIds& timers = system.outputTimers;
    stopIfRegistered(system.scheduler, timers.TimerDMX);
    stopIfRegistered(system.scheduler, timers.tmrMacro);
    stopIfRegistered(system.scheduler, timers.tmrCopyFromOption);
}

void TimerDMXTimer(System& system) {
    // The scheduler counts a late run once it has run, so this covers every cycle before this one.
    system.output.statistics.lateCycles = system.scheduler.overruns(*system.outputTimers.TimerDMX);
    // The signal is taken before the frame is composed, so a stop that arrived since the last
    // cycle already shapes this cycle's frame.
    takeEmergencySignal(system);
    const CycleSources sources = cycleSources(system);
    system.output.composeFrame(sources);
    // Both links send between composeFrame and finishCycle, so finishCycle works on the same
    // universes that went out.
    system.usbLink.SendToUsb(system.channels.UniverseBuf);
    system.viewerLink.SendTo3D(system.channels.UniverseBuf, system.BandPeak);
    system.output.finishCycle(sources, system.scheduler.now());
    publishOutput(system);
}

void tmrCopyFromOptionTimer(System& system) {
    refreshOutputColumnCaption(system.output.column);
    colourSwitchOutputs(system.switches, system.channels.OutFrame, system.settings);
    // Counted again on every option tick, so a change to the channel counts in the settings
    // reaches the channel space within one option period.
    CountChannels(system.channels, system.settings);
    system.usbIndicator = system.usbLink.RefreshIndicator(system.log);
}

}  // namespace wl
