/*
 * Runs the program's start-up and shut-down logic, window by window. createWindows walks
 * kWindowOrder, running each window's creation logic before the factory makes that window, and
 * stops at the first start refusal; destroyWindows runs the teardown in the reverse order. The
 * main window's creation refuses the start, through main.startRefusal, when the single-instance
 * guard, the program folder or the requested start track fails. Only after all three pass does it
 * start the status refresh, reset the tables and load the settings and show files. MainFormClose
 * saves the track name, settings and safety rules, and MainFormDestroy then releases the guard.
 */
#include "app/Startup.h"

#include <filesystem>
#include <system_error>

#include "app/ColourScheme.h"
#include "app/OperatingMode.h"
#include "app/OutputLinks.h"
#include "app/OutputTimers.h"
#include "app/System.h"
#include "platform/Operator.h"
#include "sequencer/SequenceSelection.h"
#include "storage/ProgramHome.h"
#include "storage/files/SafetySettingsFile.h"
#include "storage/files/SeqFile.h"
#include "storage/files/SettingsFile.h"
#include "storage/files/ShowFileSession.h"
#include "storage/files/StoreReset.h"
#include "storage/files/TrackFile.h"

namespace wl {

namespace {

constexpr const char* kWho = "FormMaim";
constexpr const char* kWhere = "FormCreate";
// Index into main.statusPanels of the panel that refreshStatus fills with the operating mode.
constexpr int kStatusModePanel = 4;

// Returns false when the folder is missing and cannot be made; the rest of start-up is skipped.
bool ensureProjectsFolder(System& system) {
    const std::string projects = system.ProgramDir + "Projects/";
    // The error_code overload does not throw, so a folder that cannot be checked counts as missing
    // and the code tries to make it.
    std::error_code error;
    if (std::filesystem::is_directory(projects, error)) return true;
    system.log.WriteLog(kWho, kWhere, "not DirectoryExists " + projects);
    // Whether this worked is judged by checking the folder again; error is kept only to be named
    // in the message below.
    std::filesystem::create_directories(projects, error);
    if (std::filesystem::is_directory(projects)) return true;
    system.log.WriteLog(kWho, kWhere, "no Create Dir " + projects);
    system.op.tell(BoxKind::Error, "Cannot create the folder " + projects + ": " +
                                       (error ? error.message() : "unknown reason"));
    return false;
}

// Without the guard a second copy could drive the same fountain beside this one: no start.
void refuseUnguarded(System& system, const char* text) {
    const std::string& reason = system.instanceGuard.failureReason();
    system.log.WriteLog(kWho, kWhere, "single-instance guard: " + reason);
    system.op.tell(BoxKind::Error, std::string(text) +
                                       " The single-instance guard cannot be taken (" + reason +
                                       "), so a second copy could not be kept out: the program "
                                       "does not start.");
    // main turns this refusal into its own exit status, kept apart from the one for a second copy.
    system.main.startRefusal = StartRefusal::NoInstanceGuard;
}

bool takeInstanceGuard(System& system) {
    switch (system.instanceGuard.acquire()) {
        case InstanceGuard::Outcome::Acquired:
            return true;
        case InstanceGuard::Outcome::AlreadyRunning:
            // The operator gets no box here: main reports a second copy on the error stream and
            // ends quietly.
            system.main.startRefusal = StartRefusal::AnotherCopyRuns;
            return false;
        case InstanceGuard::Outcome::CreateFailed:
            refuseUnguarded(system, "Donot create FileMapping DMX!");
            return false;
        case InstanceGuard::Outcome::MapFailed:
            refuseUnguarded(system, "Donot connect FileMapping Twice!");
            return false;
    }
    // Reached only by an outcome outside the four listed, which counts as not acquired.
    return false;
}

// The settings, the event log and the show files live in the program folder: without it the
// program does not start.
bool ensureProgramFolder(System& system) {
    std::error_code error;
    // Making the folder first lets an existing folder and a newly made one pass the same check;
    // error keeps why the making failed.
    std::filesystem::create_directories(system.ProgramDir, error);
    std::error_code ignored;
    if (std::filesystem::is_directory(system.ProgramDir, ignored)) return true;
    // ProgramDir ends in a slash, so this drops it: "/srv/show/" is shown as "/srv/show".
    const std::string folder = system.ProgramDir.substr(0, system.ProgramDir.size() - 1);
    // The most telling reason wins: a plain file standing where the folder should be, then the
    // making's own error, then whatever fileProblem finds.
    const std::string reason = fileExists(folder) ? "a file, not a folder"
                               : error            ? error.message()
                                                  : fileProblem(folder);
    system.op.tell(BoxKind::Error, "The program folder " + folder + " cannot be used (" + reason +
                                       "): the program does not start.");
    system.main.startRefusal = StartRefusal::NoProgramFolder;
    return false;
}

// The track file asked for at start, taken as the open command takes a chosen file: its
// extension made ".trk", and absolute, so that the settings file keeps a name that still holds
// wherever the program is started from next time.
std::string startTrackFile(const System& system) {
    std::error_code error;
    // If the path cannot be made absolute, the name is kept as it was given.
    const std::filesystem::path absolute = std::filesystem::absolute(system.startTrack, error);
    return withExtension(error ? system.startTrack : absolute.string(), ".trk");
}

bool checkStartTrack(System& system) {
    // No start track was asked for, so there is nothing to check.
    if (system.startTrack.empty()) return true;
    const std::string path = startTrackFile(system);
    // An empty text means the file can be opened.
    const std::string problem = fileProblem(path);
    if (problem.empty()) return true;
    system.log.WriteLog(kWho, kWhere,
                        "Start track cannot be opened: " + path + " (" + problem + ")");
    system.op.tell(BoxKind::Error, "The track file " + path +
                                       " to open at start cannot be opened (" + problem +
                                       "): the program does not start.");
    system.main.startRefusal = StartRefusal::StartTrackMissing;
    return false;
}

void resetTablesAndLoadShow(System& system) {
    ShowTables tables = system.showTables();
    ShowFileSession session = system.fileSession();
    // The resets all come before the loads, so each file is read into freshly reset tables.
    ResetStore(tables, /*programStart=*/true);
    ResetTracks(system.tracks, TrackHeaderText(system.ProgramDir, system.LastFileSeq));
    ResetEffects(system.effects);
    ResetFrames(system.channels);
    LoadIniSettings(session);
    LoadSafetySettings(system.ProgramDir, system.output.safety.rules, system.errors);
    // Set after the settings are loaded, so the start track takes the place of the track the
    // settings file names, and before the track file is opened.
    if (!system.startTrack.empty()) system.LastFileTrack = startTrackFile(system);
    OpenSeqFile(session, tables);
    OpenTrackFile(session, tables);
}

void refreshStatus(System& system) {
    // The mode's text with " MODE" after it; notify then tells the main window that its state has
    // changed.
    system.main.statusPanels[kStatusModePanel] = ModeText(system.FountainMode) + " MODE";
    system.main.notify();
}

}  // namespace

void MainFormCreate(System& system) {
    // Every path below is built by appending to ProgramDir, so it must end in a slash first.
    system.ProgramDir = withTrailingSlash(system.ProgramDir);
    // Before anything is made or opened: a copy that must not run leaves everything as it was.
    if (!takeInstanceGuard(system) || !ensureProgramFolder(system) || !checkStartTrack(system)) {
        return;
    }

    // The refresh task starts only once all three refusals are passed, and keeps the mode panel
    // current for as long as the scheduler runs it.
    const auto refresh = system.scheduler.addTask("tmrRefresh", kRefreshIntervalMs,
                                                  [&system] { refreshStatus(system); });
    system.scheduler.start(refresh);

    // Unlike the three checks above, a Projects folder that cannot be made sets no refusal:
    // start-up stops here, but window creation goes on with no show loaded.
    if (!ensureProjectsFolder(system)) return;
    system.main.height = 84;
    resetTablesAndLoadShow(system);
    system.main.colours = colourSchemeFrom(system.settings);
    system.main.caption = "File track: " + system.LastFileTrack;
    system.main.height = 98;
    system.main.saveEnabled = true;
    system.main.notify();
}

void MainFormClose(System& system) {
    ShowFileSession session = system.fileSession();
    // The track's file name is saved only when the Sound window's option asks for it; the settings
    // and safety rules are saved on every close.
    if (system.SaveTrackAfterRecording) {
        ShowTables tables = system.showTables();
        SaveTrackFileName(session, tables);
    }
    SaveIniSettings(session);
    SaveSafetySettings(system.ProgramDir, system.output.safety.rules, system.errors);
}

void MainFormDestroy(System& system) {
    // main also calls this after a refused start, before it exits.
    system.instanceGuard.release();
}

void createWindowLogic(System& system, WindowId id) {
    switch (id) {
        case WindowId::Main:
            MainFormCreate(system);
            break;
        case WindowId::Output:
            OpenOutputLinks(system);
            // Links are opened before their timers are made; destroyWindowLogic undoes this in the
            // mirror order, stopping the timers before closing the links.
            createOutputTimers(system);
            break;
        case WindowId::Sound:
            createModeTimer(system);
            break;
        case WindowId::Sequencer:
            SequencerFormCreate(system.sequencerContext, system.scheduler);
            break;
        case WindowId::About:
        case WindowId::Input:
        case WindowId::Monitor:
        case WindowId::SequenceViewer:
            break;
    }
}

void destroyWindowLogic(System& system, WindowId id) {
    switch (id) {
        case WindowId::Main:
            MainFormDestroy(system);
            break;
        case WindowId::Output:
            stopOutputTimers(system);
            CloseOutputLinks(system);
            break;
        case WindowId::Sound:
        case WindowId::Sequencer:
        case WindowId::About:
        case WindowId::Input:
        case WindowId::Monitor:
        case WindowId::SequenceViewer:
            break;
    }
}

void destroyWindows(System& system) {
    // Walks the creation order backwards, so each window's teardown runs after that of every
    // window created after it.
    for (auto spec = kWindowOrder.rbegin(); spec != kWindowOrder.rend(); ++spec) {
        destroyWindowLogic(system, spec->id);
    }
}

void createWindows(System& system, WindowFactory& factory) {
    for (const WindowSpec& spec : kWindowOrder) {
        // The logic runs before the factory makes the window, so a refusal it raises stops the
        // loop before that window or any later one exists.
        createWindowLogic(system, spec.id);
        // A copy that must not run opens no output and makes no window.
        if (system.main.startRefusal != StartRefusal::None) return;
        factory.create(spec);
    }
}

}  // namespace wl
