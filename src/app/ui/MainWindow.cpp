/*
 * Builds the main window: one tool bar of commands, eight mode buttons in an exclusive group,
 * window buttons and the emergency stop, above a status bar of panels. The window follows the
 * logic's state in one direction only. On each timer tick, refresh copies the main window state
 * and the pressed mode button inside engine_.edit, but only when the revision or the pressed
 * button has changed. showState then paints from that copy. Buttons act either through
 * engine_.edit or by presenting a window through windows_.
 */
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/Engine.h"
#include "app/MainWindowActions.h"
#include "app/OperatingMode.h"
#include "app/ProjectFiles.h"
#include "app/System.h"
#include "app/ui/DesktopWindows.h"
#include "app/ui/EmergencyStopControls.h"
#include "platform/Operator.h"

namespace wl {

namespace {

// One width per status panel, read with the same index as panels_.
constexpr std::array<int, 8> kPanelWidths{85, 85, 85, 100, 110, 110, 150, 50};

struct ModeButtonSpec {
    const char* name;
    const char* hint;
    const char* text;
    ModeButton button;
    bool hidden;
};

// The buttons appear on the tool bar in this order. Stop and Receiver are marked hidden, but they
// are still made, grouped and stored in modeButtons_, so showState can check them when the logic
// picks those modes.
constexpr std::array<ModeButtonSpec, 8> kModeButtons{{
    {"SpeedButtonModeAllOFF", "Mode OFF STOP FOUNTAIN & All DMX=0", "OFF", ModeButton::AllOff,
     false},
    {"SpeedButtonModeStatick", "Mode STATIC & Manual Control", "STA", ModeButton::Static, false},
    {"SpeedButtonModeMacro", "Mode MACRO", "MAC", ModeButton::Macro, false},
    {"SpeedButtonModeStop", "Mode STOP Fountain & Manual Control + RUN sequenser", "STP",
     ModeButton::Stop, true},
    {"SpeedButtonModePause", "Mode PAUSE = RUN sequenser", "PAU", ModeButton::Pause, false},
    {"SpeedButtonReciver", "Mode Dynamic Fountain - NO AUDIO", "RCV", ModeButton::Receiver, true},
    {"SpeedButtonModePlay", "Mode Dynamic Fountain - NO AUDIO", "DIN", ModeButton::Dynamic, false},
    {"SpeedButtonModeDance", "Mode Dance Fountain", "DAN", ModeButton::Dance, false},
}};

struct Placement {
    WindowId id;
    int left;
    int top;
};

// Where searchAllWindows puts each window it brings up: each one 30 pixels to the right of and
// below the one before.
constexpr std::array<Placement, 4> kSearchPlacements{{
    {WindowId::Sound, 30, 150},
    {WindowId::Sequencer, 60, 180},
    {WindowId::Output, 90, 210},
    {WindowId::SequenceViewer, 120, 240},
}};

}  // namespace

// No parent, so this is a top-level window; WindowStaysOnTopHint asks to keep it above other
// windows.
MainWindow::MainWindow(Engine& engine, DesktopWindows& windows)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      engine_(engine),
      windows_(windows) {
    setObjectName("TFormMaim");
    toolBar_ = addToolBar("tools");
    toolBar_->setObjectName("ToolBarMain");
    toolBar_->setMovable(false);

    connect(addButton("SpeedButtonOpenProject", "Open track and sound", "Opn"),
            &QToolButton::clicked, this, [this] { SpeedButtonOpenProjectClick(engine_); });
    saveButton_ = addButton("SpeedButtonSaveFile", "Save All Project", "Sav");
    connect(saveButton_, &QToolButton::clicked, this, [this] {
        const std::string question = saveProjectQuestion(engine_);
        // An empty question saves without asking; a declined warning saves nothing.
        if (!question.empty() && !engine_.person().confirm(BoxKind::Warning, question)) return;
        SpeedButtonSaveFileClick(engine_);
    });
    connect(addButton("SpeedButtonAbout", "About", "?"), &QToolButton::clicked, this,
            [this] { windows_.present(WindowId::About); });
    // Made but hidden, with no handler connected.
    addButton("sSpeedButton3D", "Open Window of 3D fountain", "3D", false);
    connect(addButton("SpeedButtonWindowSound", "Wiev Sound form", "Snd"), &QToolButton::clicked,
            this, [this] { windows_.present(WindowId::Sound); });
    connect(addButton("SpeedButtonWindowSequenser", "Wiev Sequenser form", "Seq"),
            &QToolButton::clicked, this, [this] { windows_.present(WindowId::Sequencer); });
    connect(addButton("SpeedButtonWindowDMX_COM", "Wiev Scroll form", "DMX"), &QToolButton::clicked,
            this, [this] { windows_.present(WindowId::Output); });
    connect(addButton("SpeedButtonFormTest", "Wiev DMX visual form ", "Vis"), &QToolButton::clicked,
            this, [this] { windows_.present(WindowId::Monitor); });
    // No handler is connected here to this or to the other buttons added without a connect.
    addButton("sbNewBegTo0", "Set mark to start", "|<");
    addButton("SpeedButtonNewStart", "Play line start", "Ln");
    addButton("SpeedButtonDelNewStart", "Delete line start", "xLn");
    addButton("SpeedButtonPrevPlayList", "Play Prev file", "<<");
    addButton("SpeedButtonPrew", "Set seek Back", "<");
    connect(addButton("SpeedButtonbegin", "Play from Start", "|>"), &QToolButton::clicked, this,
            [this] { engine_.edit(SpeedButtonbeginClick); });
    addButton("SpeedButtonForward", "Set seek forward", ">");
    addButton("SpeedButtonFollowPlayList", "Play following file", ">>");
    addModeButtons();
    addButton("SpeedButtonShedule", "Shedule is Turn ON", "Sch");
    connect(addButton("SpeedButtonWindowsSearh", "Search All Windows", "Win"),
            &QToolButton::clicked, this, [this] { searchAllWindows(); });
    // The controls take the tool bar as their parent, so no pointer to them is kept here.
    new EmergencyStopControls(engine_, *toolBar_);

    statusBar()->setObjectName("StatusBarMain");
    statusBar()->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(statusBar());
        panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
        panels_[i]->setFixedWidth(kPanelWidths[i]);
        // Every panel but the last is centred.
        if (i + 1 < panels_.size()) panels_[i]->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(panels_[i]);
    }

    // The window is fixed to the width the tool bar asks for.
    setFixedWidth(toolBar_->sizeHint().width());
    connect(&refreshTimer_, &QTimer::timeout, this, &MainWindow::refresh);
    refreshTimer_.start(kRefreshMs);
    refresh();
}

void MainWindow::refresh() {
    const bool changed = engine_.edit([this](System& system) {
        // Nothing is copied when neither the revision nor the pressed button has moved since the
        // last copy, so showState runs only on a change.
        if (system.main.revision == shownRevision_ && system.mode.pressedButton == pressedButton_) {
            return false;
        }
        // The state is copied while inside the engine, so showState later reads this copy without
        // touching System.
        shown_ = system.main;
        shownRevision_ = system.main.revision;
        pressedButton_ = system.mode.pressedButton;
        return true;
    });
    if (changed) showState();
}

QToolButton* MainWindow::addButton(const char* name, const char* hint, const char* text,
                                   bool shown) {
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setToolTip(QString::fromUtf8(hint));
    button->setText(QString::fromUtf8(text));
    button->setFixedSize(27, 22);
    // A tool bar shows or hides its widgets through their actions.
    toolBar_->addWidget(button)->setVisible(shown);
    return button;
}

void MainWindow::addModeButtons() {
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (const ModeButtonSpec& spec : kModeButtons) {
        QToolButton* button = addButton(spec.name, spec.hint, spec.text, !spec.hidden);
        modeButtons_[static_cast<std::size_t>(spec.button)] = button;
        button->setCheckable(true);
        // Dance starts checked until the first refresh shows the mode the logic holds.
        button->setChecked(spec.button == ModeButton::Dance);
        group->addButton(button);
        // Each button captures its own mode by value.
        connect(button, &QToolButton::clicked, this, [this, mode = spec.button] {
            engine_.edit([mode](System& system) { pressModeButton(system, mode); });
            refresh();
            // These two modes also bring up the Output window.
            if (mode == ModeButton::Static || mode == ModeButton::Macro) {
                windows_.present(WindowId::Output);
            }
        });
    }
}

void MainWindow::searchAllWindows() {
    for (const Placement& place : kSearchPlacements) {
        windows_.present(place.id);
        // A window that does not exist is skipped; each of the others is moved after being
        // presented.
        if (QWidget* w = windows_.window(place.id)) w->move(place.left, place.top);
    }
}

void MainWindow::paintWith(const ColourScheme& colours) {
    QPalette palette = QApplication::palette();
    // A colour left unset keeps the application palette's colour. The window and its buttons share
    // one colour, and their texts share another.
    if (colours.window) {
        const QColor c(colours.window->r, colours.window->g, colours.window->b);
        palette.setColor(QPalette::Window, c);
        palette.setColor(QPalette::Button, c);
    }
    if (colours.text) {
        const QColor c(colours.text->r, colours.text->g, colours.text->b);
        palette.setColor(QPalette::WindowText, c);
        palette.setColor(QPalette::ButtonText, c);
    }
    setPalette(palette);
}

void MainWindow::showState() {
    const MainWindowState& state = shown_;
    setWindowTitle(QString::fromStdString(state.caption));
    // A height of 0 or less keeps the current height.
    if (state.height > 0) resize(width(), state.height);
    saveButton_->setEnabled(state.saveEnabled);
    // The mode applied last, whoever asked for it (a button, a macro, the schedule, --mode).
    modeButtons_[static_cast<std::size_t>(pressedButton_)]->setChecked(true);
    paintWith(state.colours);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i]->setText(QString::fromStdString(state.statusPanels[i]));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program. quit makes the event loop in main return, and main
    // then sends the safe state, saves the settings and tears the windows down.
    event->accept();
    QApplication::quit();
}

}  // namespace wl
