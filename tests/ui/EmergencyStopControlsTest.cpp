/*
 * Drives the emergency stop button, the release button and the stop key through real Qt windows
 * built on a test engine. Each state read and each window change goes through engine->edit. The
 * first stop ramps down, and a second stop cuts at once. Releasing asks the operator first.
 */
#include "app/ui/EmergencyStopControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "app/SafetyCommands.h"
#include "app/Startup.h"
#include "app/System.h"
#include "app/ui/DesktopWindows.h"
#include "fakes/TestSystem.h"

namespace wl {
namespace {

class EmergencyStopControlsTest : public ::testing::Test {
  protected:
    // The windows must exist before the buttons can be found. A nonzero pump fall per second is
    // set before any stop.
    EmergencyStopControlsTest() {
        te.engine->edit([this](System& s) { createWindows(s, windows); });
        te.engine->edit([](System& s) { setPumpFallPerSecond(s, 50); });
    }
    // The windows are destroyed inside the engine before the members te and windows go.
    ~EmergencyStopControlsTest() override {
        te.engine->edit([](System& s) { destroyWindows(s); });
    }

    QToolButton* button(const char* name) const {
        return windows.window(WindowId::Main)->findChild<QToolButton*>(name);
    }
    EmergencyStopState stop() {
        return te.engine->edit([](System& s) { return s.output.safety.activity().stop; });
    }
    std::string log() const {
        // Each test reads the whole log file again, so the search also sees lines written by
        // earlier steps of the test.
        std::ifstream in(te.home.path() / "wavelumina.Log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The event goes straight to the target widget, as if that widget had focus; an autorepeat
    // event stands for a held key.
    void pressKey(QWidget* target, bool autoRepeat = false) {
        QKeyEvent press(QEvent::KeyPress, EmergencyStopControls::kStopKey, Qt::NoModifier,
                        QString(), autoRepeat);
        QApplication::sendEvent(target, &press);
    }

    test::TestEngine te;
    DesktopWindows windows{*te.engine};
};

// The button is red from the start. Release stays disabled until there is something to release.
TEST_F(EmergencyStopControlsTest, TheRedButtonStopsAndASecondPressCutsAtOnce) {
    QToolButton* stopButton = button("ButtonEmergencyStop");
    QToolButton* release = button("ButtonEmergencyRelease");
    ASSERT_NE(stopButton, nullptr);
    ASSERT_NE(release, nullptr);
    EXPECT_NE(stopButton->styleSheet().indexOf("#c00000"), -1);  // red before anything happens
    EXPECT_FALSE(release->isEnabled());
    stopButton->click();
    EXPECT_EQ(stop(), EmergencyStopState::Ramping);
    EXPECT_TRUE(release->isEnabled());
    stopButton->click();
    EXPECT_EQ(stop(), EmergencyStopState::AtOnce);
    EXPECT_NE(log().find("EMERGENCY STOP by the main window button"), std::string::npos);
}

TEST_F(EmergencyStopControlsTest, TheReleaseIsAskedFirst) {
    button("ButtonEmergencyStop")->click();
    // The fake operator's answer false declines the release question, so the stop keeps ramping.
    te.op.answers = {false};
    button("ButtonEmergencyRelease")->click();
    EXPECT_EQ(stop(), EmergencyStopState::Ramping);
    te.op.answers = {true};
    button("ButtonEmergencyRelease")->click();
    EXPECT_EQ(stop(), EmergencyStopState::Off);
    EXPECT_FALSE(button("ButtonEmergencyRelease")->isEnabled());
    // The last box shown is the release question itself.
    EXPECT_EQ(te.op.shown.back().text, kReleaseEmergencyStopQuestion.text);
    EXPECT_NE(log().find("emergency stop released by the main window button"), std::string::npos);
}

TEST_F(EmergencyStopControlsTest, TheKeyStopsFromAnyWindowAndAHeldKeyCountsOnce) {
    QWidget* sequencer = windows.window(WindowId::Sequencer);
    // The line edit is owned by the sequencer window and freed with it. It stands for a control
    // that would otherwise take the key itself.
    auto* field = new QLineEdit(sequencer);  // a control that takes keys of its own
    pressKey(field);
    EXPECT_EQ(stop(), EmergencyStopState::Ramping);
    // An autorepeat press of the held key is ignored, so the stop stays in Ramping.
    pressKey(field, /*autoRepeat=*/true);
    EXPECT_EQ(stop(), EmergencyStopState::Ramping);
    pressKey(windows.window(WindowId::Main));
    EXPECT_EQ(stop(), EmergencyStopState::AtOnce);
    EXPECT_NE(log().find("EMERGENCY STOP by the key F12"), std::string::npos);
}

}  // namespace
}  // namespace wl
