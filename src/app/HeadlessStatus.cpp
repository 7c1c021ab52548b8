/*
 * Builds the once-a-second status line for runs without windows and schedules its printing. A
 * one-second scheduler task makes the line from the system's scheduler, output statistics, safety
 * state and fault panel, then posts a closure that writes the finished text to the stream.
 */
#include "app/HeadlessStatus.h"

#include <cstdio>
#include <ostream>

#include "app/Engine.h"
#include "app/OperatingMode.h"
#include "app/System.h"

namespace wl {

namespace {

std::string intervalText(const TimingFigures& figures) {
    char text[64];
    std::snprintf(text, sizeof text, "interval p50 %.1f p99 %.1f max %.1f ms", figures.p50Ms,
                  figures.p99Ms, figures.maxMs);
    return text;
}

}  // namespace

std::string headlessStatusLine(const System& system) {
    // Scheduler time is in milliseconds; for example 3723000 ms gives 3723 s, printed as 1:02:03,
    // and the hour count does not wrap at 24.
    const auto seconds = system.scheduler.now() / 1000;
    char time[32];
    std::snprintf(time, sizeof time, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    const CycleStatistics& output = system.output.statistics;
    std::string line =
        std::string(time) + "  " + ModeText(system.FountainMode) + " MODE  late timer runs " +
        std::to_string(system.scheduler.totalOverruns()) + "  output " +
        std::to_string(static_cast<int>(output.frameRate)) + " fps, late cycles " +
        std::to_string(output.lateCycles) + "  " + intervalText(system.output.timing.intervals());
    if (system.output.safety.activity().stop != EmergencyStopState::Off) {
        line += "  EMERGENCY STOP";
    }
    const std::string& fault = system.main.statusPanels[kStatusFaultPanel];
    if (!fault.empty()) line += "  " + fault;
    return line;
}

void startHeadlessStatus(Engine& engine, std::ostream& out) {
    // The task is registered and started inside engine.edit. The line is built when the task runs,
    // and the posted closure captures it by value, so the printing side only writes a finished
    // string.
    engine.edit([&engine, &out](System& system) {
        const auto task =
            system.scheduler.addTask("headless status", 1000, [&engine, &system, &out] {
                engine.post(
                    [line = headlessStatusLine(system), &out] { out << line << std::endl; });
            });
        system.scheduler.start(task);
    });
}

}  // namespace wl
