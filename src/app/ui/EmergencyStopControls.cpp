/*
 * Puts the emergency stop on the tool bar and on a key, and shows whether the stop is on. The stop
 * button, the release button and the key each act through engine_.edit and then call refresh at
 * once, so the look changes without waiting. A timer also calls refresh every kRefreshMs, so a
 * stop raised elsewhere shows within one tick. The key is caught for every window by an event
 * filter on the application, installed in the constructor and removed in the destructor.
 */
#include "app/ui/EmergencyStopControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

#include "app/Engine.h"
#include "app/SafetyCommands.h"
#include "app/System.h"

namespace wl {

namespace {

// Red whatever the colour scheme, so it is found at a glance.
constexpr const char* kStopLook =
    "QToolButton { background: #c00000; color: white; font-weight: bold; border: 2px solid "
    "#600000; border-radius: 3px; }"
    "QToolButton:pressed { background: #800000; }";
constexpr const char* kStoppedLook =
    "QToolButton { background: #ff2020; color: yellow; font-weight: bold; border: 2px solid "
    "yellow; border-radius: 3px; }";

// The tool bar becomes the button's parent, so Qt deletes the button together with the tool bar.
QToolButton* addControl(QToolBar& toolBar, const char* name, const char* hint, const char* text,
                        int width) {
    auto* button = new QToolButton(&toolBar);
    button->setObjectName(name);
    button->setToolTip(QString::fromUtf8(hint));
    button->setText(QString::fromUtf8(text));
    button->setFixedSize(width, 22);
    toolBar.addWidget(button);
    return button;
}

void stopFrom(Engine& engine, StopSource source) {
    engine.edit([source](System& system) { EmergencyStop(system, source); });
}

}  // namespace

// Parented to the tool bar, which deletes this object when it is itself deleted.
EmergencyStopControls::EmergencyStopControls(Engine& engine, QToolBar& toolBar)
    : QObject(&toolBar), engine_(engine) {
    toolBar.addSeparator();
    stopButton_ = addControl(toolBar, "ButtonEmergencyStop",
                             "EMERGENCY STOP (F12): all pumps down, all valves closed; "
                             "press again to bring the pumps down at once",
                             "E-STOP", 54);
    stopButton_->setStyleSheet(kStopLook);
    releaseButton_ =
        addControl(toolBar, "ButtonEmergencyRelease",
                   "Leave the emergency stop: the show drives pumps and valves again", "Rel", 27);
    connect(stopButton_, &QToolButton::clicked, this, [this] {
        stopFrom(engine_, StopSource::Button);
        refresh();
    });
    connect(releaseButton_, &QToolButton::clicked, this, [this] { release(); });
    qApp->installEventFilter(this);
    connect(&refreshTimer_, &QTimer::timeout, this, &EmergencyStopControls::refresh);
    refreshTimer_.start(kRefreshMs);
    refresh();
}

EmergencyStopControls::~EmergencyStopControls() {
    qApp->removeEventFilter(this);
}

void EmergencyStopControls::refresh() {
    const EmergencyStopState stop =
        engine_.edit([](System& system) { return system.output.safety.activity().stop; });
    // Any state other than Off counts, so the release button stays usable while the pumps are
    // still coming down.
    const bool stopped = stop != EmergencyStopState::Off;
    stopButton_->setStyleSheet(stopped ? kStoppedLook : kStopLook);
    releaseButton_->setEnabled(stopped);
}

void EmergencyStopControls::release() {
    // A declined question leaves the stop on and the buttons unchanged.
    if (!engine_.person().confirm(kReleaseEmergencyStopQuestion)) return;
    engine_.edit([](System& system) { ReleaseEmergencyStop(system, StopSource::Button); });
    refresh();
}

bool EmergencyStopControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == kStopKey) {
            // Held down, the key counts once: only a new press brings the pumps down at once.
            if (!key->isAutoRepeat()) {
                stopFrom(engine_, StopSource::Key);
                refresh();
            }
            // Auto-repeats are swallowed as well, so the stop key never reaches the focused
            // widget.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace wl
