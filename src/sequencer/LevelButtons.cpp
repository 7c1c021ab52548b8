/*
 * Keeps the pen level and the six level-button levels in the settings record, clamped to 0..255
 * when read. The window's tool state records which button is marked, which one is being edited (0
 * for none), the slider and whether the panel shows. The slider and the pipette write to a button
 * only while levelEditTarget names one: a right click starts editing and a left click ends it. It
 * also rewrites whole pattern scenes with the slider level.
 */
#include "sequencer/LevelButtons.h"

#include <algorithm>

#include "sequencer/SceneDrawing.h"
#include "sequencer/SequencerWindowState.h"
#include "storage/SettingsRecord.h"

namespace wl {

namespace {

// Indexed by button - 1: button 1 gets 255 and button 6 gets 0.
constexpr std::uint8_t kDefaultLevels[kLevelButtons] = {255, 196, 160, 127, 64, 0};
// Pattern levels 0..7 are left alone; the rest take the slider level.
constexpr int kKeptLevelsAbove = 7;
constexpr int kLowestPatternLevel = 31;

// Button 1 maps to the first entry + 5 and button 6 to the first entry + 0. Out-of-range buttons
// clamp, so 0 acts as 1.
int buttonSetting(int button) {
    // Button 1 is the last of the six entries, button 6 the first.
    return kFirstLevelButtonSetting + kLevelButtons - std::clamp(button, 1, kLevelButtons);
}

// Settings hold wider ints; a stored 300 reads as 255 and -4 as 0.
std::uint8_t asLevel(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void setPenLevel(SequencerContext& ctx, std::uint8_t level) {
    ctx.settings.SettingsRec[kPenLevelSetting] = level;
}

}  // namespace

std::uint8_t penLevel(const SequencerContext& ctx) {
    return asLevel(ctx.settings.SettingsRec[kPenLevelSetting]);
}

std::uint8_t levelButtonLevel(const SequencerContext& ctx, int button) {
    return asLevel(ctx.settings.SettingsRec[buttonSetting(button)]);
}

std::string levelButtonCaption(const SequencerContext& ctx, int button) {
    return std::to_string(levelButtonLevel(ctx, button));
}

void levelButtonClick(SequencerContext& ctx, int button) {
    button = std::clamp(button, 1, kLevelButtons);
    setPenLevel(ctx, levelButtonLevel(ctx, button));
    SceneToolState& tools = ctx.window.tools;
    tools.markedLevelButton = button;
    // With no edit target, later slider moves no longer change any button.
    tools.levelEditTarget = 0;
    tools.setLevelPanelShown = false;
    ctx.window.notify();
}

void levelButtonEdit(SequencerContext& ctx, int button) {
    button = std::clamp(button, 1, kLevelButtons);
    SceneToolState& tools = ctx.window.tools;
    tools.levelEditTarget = button;
    tools.setLevelPanelShown = true;
    tools.setLevelSlider = levelButtonLevel(ctx, button);
    setPenLevel(ctx, levelButtonLevel(ctx, button));
    ctx.window.notify();
}

// Unlike the pipette, this leaves the pen level as it is.
void setLevelSliderChange(SequencerContext& ctx, int level) {
    SceneToolState& tools = ctx.window.tools;
    tools.setLevelSlider = asLevel(level);
    if (tools.levelEditTarget != 0) {
        ctx.settings.SettingsRec[buttonSetting(tools.levelEditTarget)] = tools.setLevelSlider;
    }
    ctx.window.notify();
}

void setDefaultLevels(SequencerContext& ctx) {
    for (int button = 1; button <= kLevelButtons; ++button) {
        ctx.settings.SettingsRec[buttonSetting(button)] = kDefaultLevels[button - 1];
    }
    ctx.window.notify();
}

void pipetteLevel(SequencerContext& ctx, std::uint8_t level) {
    SceneToolState& tools = ctx.window.tools;
    tools.setLevelSlider = level;
    if (tools.levelEditTarget != 0) {
        ctx.settings.SettingsRec[buttonSetting(tools.levelEditTarget)] = level;
        setPenLevel(ctx, level);
    }
    // The pipette tool always hands back to the pencil.
    tools.channelArea.tool = DrawTool::Pencil;
}

void SetToAllCurrentPatternLevel(SequencerContext& ctx) {
    const SceneRange pattern = toolPattern(ctx.store);
    const int last = std::min(pattern.last, kLastPatternScene);
    // This test uses the unclamped last scene; a pattern whose first scene equals its last changes
    // nothing.
    if (pattern.first >= pattern.last) return;
    // A slider of 10 writes 31, and a slider of 200 writes 200.
    const auto level =
        static_cast<std::uint8_t>(std::max(ctx.window.tools.setLevelSlider, kLowestPatternLevel));
    const int seq = editedSeq(ctx);
    for (int scene = pattern.first; scene <= last; ++scene) {
        for (std::uint8_t& value : ctx.store.SceneStore.writableScene(seq, scene)) {
            if (value > kKeptLevelsAbove) value = level;
        }
    }
    ctx.window.notify();
}

}  // namespace wl
