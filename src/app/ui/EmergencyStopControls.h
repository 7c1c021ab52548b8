#pragma once

#include <QObject>
#include <QTimer>

class QToolBar;
class QToolButton;

namespace wl {

class Engine;

// The emergency stop on the desktop: a red button on the main window's tool bar
// (`ButtonEmergencyStop`), the key F12 in every window of the program, and the deliberate way out
// (`ButtonEmergencyRelease`, which asks first). A second press while the pumps are still coming
// down brings them down at once. Shows the stop's state on its own refresh.
//
// Thread: GUI thread.
class EmergencyStopControls : public QObject {
  public:
    static constexpr int kRefreshMs = 100;
    static constexpr int kStopKey = Qt::Key_F12;

    EmergencyStopControls(Engine& engine, QToolBar& toolBar);
    ~EmergencyStopControls() override;

    // Copies the stop's state from the logic and shows it.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void release();

    Engine& engine_;
    QToolButton* stopButton_ = nullptr;
    QToolButton* releaseButton_ = nullptr;
    QTimer refreshTimer_;
};

}  // namespace wl
