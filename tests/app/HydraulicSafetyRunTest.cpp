// The hydraulic safety stage in the running program: on the virtual clock, as the USB board
// receives it.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/HeadlessStatus.h"
#include "app/OperatingMode.h"
#include "app/SafetyCommands.h"
#include "app/Startup.h"
#include "app/System.h"
#include "fakes/TestSystem.h"
#include "platform/EmergencySignal.h"
#include "sequencer/Playback.h"
#include "storage/files/SettingsFile.h"

namespace wl {
namespace {

// Only writes of this length are taken as universe packets by packetsA.
constexpr int kPacketSize = 530;
constexpr int kFirstLevel = 14;  // byte of channel 1 in a packet
constexpr int kWireTop = 254;    // the packet's highest level: 255 marks the frame

class NoWindows final : public WindowFactory {
  public:
    void create(const WindowSpec&) override {}
};

// A missing file reads as an empty string, so a find on it simply fails.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program started with one universe of 10 spots (1..30), 10 pumps (31..40) and 20 valves
// (41..60), the lights always on.
class HydraulicSafetyRunTest : public ::testing::Test {
  protected:
    // One pump, one valve and one spot, as 1-based channel numbers in the map above.
    static constexpr int kPump = 31;
    static constexpr int kValve = 41;
    static constexpr int kSpot = 2;

    HydraulicSafetyRunTest() { start(); }
    ~HydraulicSafetyRunTest() override {
        te.engine->edit([](System& s) { destroyWindows(s); });
    }

    // Sets the counts of the device map described above and recounts the channels from them.
    // ClosingSendsTheSafeStateBeforeTheLinksClose calls it again after it destroys the windows, so
    // the destructor has windows to destroy.
    void start() {
        te.engine->edit([this](System& s) {
            createWindows(s, windows);
            s.settings.SettingsRec[18] = 0;
            s.settings.SettingsRec[101] = 10;
            s.settings.SettingsRec[111] = 10;
            s.settings.SettingsRec[121] = 20;
            s.settings.SettingsFlags[11] = 1;
            CountChannels(s.channels, s.settings);
        });
    }

    // Forwards the engine's result, so a test can read System values out of the edit.
    template <class Work>
    decltype(auto) edit(Work&& work) {
        return te.engine->edit(std::forward<Work>(work));
    }

    // STATIC mode: the manual levels go out.
    void manualMode() {
        edit([](System& s) { pressModeButton(s, ModeButton::Static); });
        // Two 10 ms cycles, so the mode is in effect before any manual level is set.
        te.engine->advance(20);
    }
    void setManual(int channel, int level) {
        edit([&](System& s) {
            s.channels.ChannelTestLevel[channel] = static_cast<std::uint8_t>(level);
        });
    }

    // Every packet of universe A the board received, from the `from`th write on.
    std::vector<std::vector<std::uint8_t>> packetsA(std::size_t from = 0) const {
        std::vector<std::vector<std::uint8_t>> packets;
        const auto writes = te.ftdi.writes();
        for (std::size_t i = from; i < writes.size(); ++i) {
            // Universe A is told apart from other writes by the packet length and the byte at
            // index 1.
            if (writes[i].size() == kPacketSize && writes[i][1] == 0xF0)
                packets.push_back(writes[i]);
        }
        return packets;
    }
    // The channel is 1-based, and kFirstLevel is the byte of channel 1.
    int lastLevel(int channel) const { return packetsA().back()[kFirstLevel + channel - 1]; }
    std::size_t writesSoFar() const { return te.ftdi.writes().size(); }
    std::string log() const { return readFile(te.home.path() / "wavelumina.Log"); }

    test::TestEngine te;
    NoWindows windows;
};

// At 100 levels a second each 10 ms cycle adds one level, so going from 0 to 255 takes 255 cycles,
// or 2.55 s.
TEST_F(HydraulicSafetyRunTest, APumpAskedToJumpReachesFullAfterTwoAndAHalfSecondsNotBefore) {
    edit([](System& s) { setPumpRisePerSecond(s, 100); });
    manualMode();
    setManual(kPump, 255);
    // What goes to the links, and what the board receives of it.
    const auto sent = [this] { return te.engine->latestOutput().universes[0][kPump - 1]; };
    te.engine->advance(2530);
    // 2530 ms are 253 cycles after the level was asked for, so the pump has reached 253.
    EXPECT_EQ(sent(), 253);
    EXPECT_EQ(lastLevel(kPump), 253);
    te.engine->advance(10);
    EXPECT_EQ(sent(), 254);
    te.engine->advance(10);
    EXPECT_EQ(sent(), 255);
    // 255 reaches the links, but the packet carries it as 254.
    EXPECT_EQ(lastLevel(kPump), kWireTop);
    EXPECT_NE(log().find("PumpRisePerSecond set to 100 levels/s"), std::string::npos);
}

TEST_F(HydraulicSafetyRunTest, AValveToggledEveryCycleChangesAtMostTwiceASecondOnTheWire) {
    edit([](System& s) { setValveMinMs(s, 500); });
    manualMode();
    const std::size_t from = writesSoFar();
    for (int k = 0; k < 300; ++k) {
        // The valve is asked to open and close on every 10 ms cycle, 300 times.
        setManual(kValve, k % 2 == 0 ? 255 : 0);
        te.engine->advance(10);
    }
    std::vector<std::size_t> changes;
    int sent = 0;
    const auto packets = packetsA(from);
    for (std::size_t k = 0; k < packets.size(); ++k) {
        const int level = packets[k][kFirstLevel + kValve - 1];
        // Only a change between open (any non-zero level) and closed counts, not a change of
        // level.
        if ((level != 0) != (sent != 0)) changes.push_back(k);
        sent = level;
    }
    ASSERT_GE(changes.size(), 5U);
    // Each packet is one 10 ms cycle. Two changes that are 100 packets apart mean at most two
    // changes in any second, which the 500 ms minimum allows.
    for (std::size_t i = 2; i < changes.size(); ++i) EXPECT_GE(changes[i] - changes[i - 2], 100U);
}

// With every rule off, the stage must pass each cycle's composed frame to the board unchanged.
TEST_F(HydraulicSafetyRunTest, EveryRuleOffSendsWhatTheShowComposesCycleByCycle) {
    // Three sequences playing over spots, pumps and valves, their levels changing every cycle,
    // two of them ramped by effects: what the frames compose must be what the board receives.
    edit([](System& s) { requestMode(s, 4); });
    te.engine->advance(20);
    edit([](System& s) {
        for (int seq = 0; seq < 3; ++seq) {
            // ch % 3 gives each of the three sequences every third channel, so spots, pumps and
            // valves are mixed in each.
            for (int ch = 0; ch < 60; ++ch) {
                if (ch % 3 == seq) s.sequencer.LinkMask[seq][ch] = 1;
            }
            setSeqJob(s.sequencerContext, seq, kJobPlay);
        }
        for (int k = 0; k < 2; ++k) {
            s.effects.EffectType[k] = static_cast<std::uint8_t>(1 + k);
            s.effects.EffectSeq[k] = static_cast<std::uint8_t>(k);
            s.effects.EffectStart[k] = 0;
            s.effects.EffectFinish[k] = 1000;
            s.effects.EffectTime[k] = 7;
        }
    });
    int cycle = 0;
    const auto sentEqualsComposed = [this, &cycle](int cycles) {
        int differing = 0;
        for (int k = 0; k < cycles; ++k, ++cycle) {
            edit([cycle](System& s) {
                for (int ch = 1; ch <= 60; ++ch) {
                    // Changed on every cycle: channel 1 gets 53 in cycle 0 and 150 in cycle 1.
                    s.channels.SeqFrame[ch] =
                        static_cast<std::uint8_t>((ch * 53 + cycle * 97) % 256);
                }
            });
            te.engine->advance(10);
            const auto packet = packetsA().back();
            edit([&](System& s) {
                for (int c = 1; c <= kUniverseSize; ++c) {
                    // Capped at kWireTop, since the wire never carries 255.
                    const int composed = std::min<int>(s.channels.OutFrame[c], kWireTop);
                    if (packet[kFirstLevel + c - 1] != composed) ++differing;
                }
            });
        }
        return differing;
    };
    EXPECT_EQ(sentEqualsComposed(300), 0);
    // Both the pump and the valve must carry levels, so the comparison above really covered them.
    EXPECT_GT(
        edit([](System& s) { return s.channels.OutFrame[kPump] + s.channels.OutFrame[kValve]; }),
        0);
    // The comparison sees the stage as soon as a rule acts.
    edit([](System& s) { setPumpFallPerSecond(s, 1); });
    EXPECT_GT(sentEqualsComposed(100), 0);
}

TEST_F(HydraulicSafetyRunTest, TheEmergencyStopByCommandHoldsUntilReleased) {
    edit([](System& s) { setPumpFallPerSecond(s, 100); });
    manualMode();
    setManual(kPump, 255);
    setManual(kValve, 200);
    te.engine->advance(100);
    edit([](System& s) { EmergencyStop(s, StopSource::Command); });
    te.engine->advance(10);
    // With the fall limit, the pump leaves 255 one level per cycle, so the wire still shows 254;
    // the valve closes at once.
    EXPECT_EQ(lastLevel(kPump), 254);
    EXPECT_EQ(lastLevel(kValve), 0);
    EXPECT_NE(edit([](System& s) { return headlessStatusLine(s); }).find("EMERGENCY STOP"),
              std::string::npos);
    EXPECT_EQ(te.engine->latestOutput().safety.stop, EmergencyStopState::Ramping);
    EXPECT_NE(log().find("EMERGENCY STOP by a command: pumps down at 100 levels/s, valves closed"),
              std::string::npos);
    edit([](System& s) { EmergencyStop(s, StopSource::Command); });  // again: at once
    te.engine->advance(10);
    // The second stop drops the pump to 0 without the ramp.
    EXPECT_EQ(lastLevel(kPump), 0);
    EXPECT_NE(log().find("EMERGENCY STOP by a command: pumps down at once"), std::string::npos);
    te.engine->advance(5000);
    EXPECT_EQ(lastLevel(kPump), 0);
    // Five seconds later the pump is still at 0 and the stop reports itself as settled.
    EXPECT_TRUE(te.engine->latestOutput().safety.settled);
    edit([](System& s) { ReleaseEmergencyStop(s, StopSource::Command); });
    te.engine->advance(10);
    // With no rise limit set, the released pump goes straight back to its manual level.
    EXPECT_EQ(lastLevel(kPump), kWireTop);
    EXPECT_EQ(lastLevel(kValve), 200);
    EXPECT_NE(log().find("emergency stop released by a command"), std::string::npos);
}

TEST_F(HydraulicSafetyRunTest, SigusrOneStopsTheFountainInTheNextCycle) {
    EmergencySignal signal;
    ASSERT_EQ(signal.failureReason(), "");
    edit([&signal](System& s) { s.emergencySignal = &signal; });
    manualMode();
    setManual(kPump, 255);
    te.engine->advance(10);
    ASSERT_EQ(std::raise(SIGUSR1), 0);
    // The raised signal is acted on in the next cycle. With no fall limit set, the pump drops to 0
    // at once.
    te.engine->advance(10);
    EXPECT_EQ(lastLevel(kPump), 0);
    EXPECT_NE(log().find("EMERGENCY STOP by the signal SIGUSR1"), std::string::npos);
    // Unhooked before the local signal object is destroyed.
    edit([](System& s) { s.emergencySignal = nullptr; });
}

TEST_F(HydraulicSafetyRunTest, ClosingSendsTheSafeStateBeforeTheLinksClose) {
    edit([](System& s) { setPumpFallPerSecond(s, 100); });
    manualMode();
    setManual(kPump, 255);
    setManual(kValve, 200);
    setManual(kSpot, 90);
    te.engine->advance(100);
    ASSERT_EQ(lastLevel(kSpot), 90);
    const std::size_t from = writesSoFar();
    sendSafeStateBeforeClosing(*te.engine);
    edit([](System& s) { destroyWindows(s); });
    const auto packets = packetsA(from);
    // From 255 down to 0 at one level per 10 ms cycle, the pump moves through 255 packets.
    ASSERT_EQ(packets.size(), 255U);  // 2.55 s down at 100 levels a second
    for (std::size_t k = 0; k < packets.size(); ++k) {
        // The first packet carries 254 because the ramp starts from 255, and the last carries 0.
        // The valve and the spot are 0 from the first packet.
        ASSERT_EQ(packets[k][kFirstLevel + kPump - 1], 254 - k);
        ASSERT_EQ(packets[k][kFirstLevel + kValve - 1], 0);
        ASSERT_EQ(packets[k][kFirstLevel + kSpot - 1], 0);
    }
    // The last frame is dark on every universe, and the board closes after it.
    const auto writes = te.ftdi.writes();
    // The last four writes are checked as that final frame, dark on every channel.
    for (std::size_t i = writes.size() - 4; i < writes.size(); ++i) {
        for (int c = 0; c < kUniverseSize; ++c) ASSERT_EQ(writes[i][kFirstLevel + c], 0);
    }
    const auto calls = te.ftdi.calls();
    // rfind with position 0 is a prefix test: the last driver call must start with "close".
    EXPECT_EQ(calls.back().rfind("close", 0), 0U) << calls.back();
    EXPECT_NE(log().find("closing: pumps down, valves closed, lights out"), std::string::npos);
    start();  // for the fixture's end
}

TEST_F(HydraulicSafetyRunTest, HoldOnExitKeepsTheLastFrame) {
    edit([](System& s) { setExitBehaviour(s, ExitBehaviour::Hold); });
    manualMode();
    setManual(kPump, 255);
    te.engine->advance(100);
    const std::size_t from = writesSoFar();
    sendSafeStateBeforeClosing(*te.engine);
    // With Hold on exit nothing is written at closing, so the board keeps the last frame it was
    // sent.
    EXPECT_EQ(writesSoFar(), from);
    EXPECT_EQ(lastLevel(kPump), kWireTop);
}

// The [Safety] section of the settings file: good values are taken, bad ones reported and off,
// and the file keeps what the operator did not change.
TEST(SafetySettingsTest, ReadReportedAndSavedBackUnchanged) {
    test::TestEngine te;
    const std::string ini = settingsFilePath(te.home.dir());
    {
        std::ofstream out(ini);
        // The test file mixes good values, words and negatives, a channel past 4096, an empty
        // lowercase key, and a key that is not a safety setting.
        out << "[Safety]\nPumpRisePerSecond=40\nPumpFallPerSecond=fast\nValveMinMs=-3\n"
               "PumpCeiling35=200\nPumpCeiling5000=10\npumpceiling36=\nOnExit=Hold\n"
               "PumpRise=1\n";
    }
    NoWindows windows;
    te.engine->edit([&windows](System& s) { createWindows(s, windows); });
    const SafetyRules rules = te.engine->edit([](System& s) { return s.output.safety.rules; });
    EXPECT_EQ(rules.PumpRisePerSecond, 40);
    EXPECT_EQ(rules.PumpFallPerSecond, 0);
    EXPECT_EQ(rules.ValveMinMs, 0);
    EXPECT_EQ(rules.PumpCeiling[35], 200);
    // pumpceiling36 is empty, so channel 36 gets no ceiling.
    EXPECT_EQ(rules.PumpCeiling[36], 0);
    EXPECT_EQ(rules.OnExit, ExitBehaviour::Hold);
    std::string told;
    // Every operator box about [Safety] is joined, since the problems may arrive in one box or
    // several.
    for (const auto& shown : te.op.shown) {
        if (shown.text.find("[Safety]") != std::string::npos) told += shown.text;
    }
    for (const char* problem : {"PumpFallPerSecond=fast: not a whole number in 0..25500, rule off",
                                "ValveMinMs=-3: not a whole number in 0..60000, rule off",
                                "PumpCeiling5000=10: no such channel (1..4096)",
                                "PumpRise=1: not a safety setting, ignored"}) {
        EXPECT_NE(told.find(problem), std::string::npos) << problem << "\n" << told;
    }
    EXPECT_NE(readFile(te.home.path() / "wavelumina.Log").find("PumpFallPerSecond=fast"),
              std::string::npos);

    // Changes one rule, tries an out-of-range rise that must be refused, then closes so that the
    // rules are saved.
    te.engine->edit([](System& s) {
        setPumpCeiling(s, 40, 120);
        setPumpRisePerSecond(s, 25501);  // refused: out of range
        MainFormClose(s);
        destroyWindows(s);
    });
    const std::string saved = readFile(ini);
    // The rules the operator did not change stay exactly as written, bad values included, and only
    // the changed ceiling is added.
    for (const char* kept :
         {"PumpRisePerSecond=40\n", "PumpFallPerSecond=fast\n", "ValveMinMs=-3\n",
          "PumpCeiling5000=10\n", "OnExit=Hold\n", "PumpRise=1\n", "PumpCeiling40=120\n"}) {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
    }
    // The refused value is told to the operator as the last message.
    EXPECT_NE(te.op.shown.back().text.find("PumpRisePerSecond 25501 is outside 0..25500"),
              std::string::npos);
}

}  // namespace
}  // namespace wl
