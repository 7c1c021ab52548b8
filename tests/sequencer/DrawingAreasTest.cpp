/*
 * Drives the drawing-area mouse handlers and tools against the sequencer fixture, then reads the
 * result back from the scene store of sequence 4, one level per (scene, channel) cell. The fixture
 * selects that sequence through the window's scroll bar, sets a pen level of 200 and links
 * channels 0..31, so channel 40 serves as an unlinked row. Two-point figures take a tool choice,
 * two presses and a move, in that order; the one-press tools draw at the press. Several tests push
 * figures past scene 255, channel 4095 or the last lamp, then check that the neighbouring
 * sequences still read 0.
 */
#include "sequencer/DrawingAreas.h"

#include <array>
#include <utility>
#include <vector>

#include "SequencerFixture.h"
#include "sequencer/LevelButtons.h"
#include "sequencer/SceneDrawing.h"
#include "storage/SettingsRegistry.h"

namespace wl::test {
namespace {

class DrawingAreasTest : public SequencerTest {
  protected:
    static constexpr int kSeq = 4;
    static constexpr int kPen = 200;

    DrawingAreasTest() {
        ResetSettingsRecord(settings);
        settings.SettingsRec[kPenLevelSetting] = kPen;
        window.ScrollBarNombSeq = kSeq;
        // 600 is the word a scene gets back when its loop word is toggled off, as the right-press
        // test shows.
        window.ScrollBarSeqSpeed = 600;
        // Channels 0..31 are linked; the unlinked-row tests rely on channel 40 lying outside this
        // range.
        link(kSeq, 0, 31);
    }

    AreaToolState& channelTools() { return window.tools.channelArea; }
    AreaToolState& rgbTools() { return window.tools.rgbArea; }
    int level(int scene, int ch, int seq = kSeq) const {
        return store.SceneStore.level(seq, scene, ch);
    }
    void press(AreaCell cell, MouseButton button = MouseButton::Left,
               DrawingArea area = DrawingArea::Channels) {
        areaMouseDown(ctx, area, cell, button);
    }
    // A two-point figure of the channel area: two presses, then a move draws it.
    void figure(DrawTool tool, AreaCell from, AreaCell to) {
        // The tool is chosen first. The first press fixes the start and the second the end, and
        // only the move onto the end draws.
        chooseTool(ctx, DrawingArea::Channels, tool);
        press(from);
        press(to);
        areaMouseMove(ctx, DrawingArea::Channels, to);
    }
    // The cells of sequence kSeq that hold `value`, as (scene, channel).
    std::vector<std::pair<int, int>> cellsHolding(int value, int scenes = kSceneCount) const {
        // Scenes are the outer loop and channels the inner, so the result is sorted by scene and
        // then channel, the order the expected vectors are written in; `scenes` shortens the scan,
        // as the direction test does with 16.
        std::vector<std::pair<int, int>> cells;
        for (int scene = 0; scene < scenes; ++scene) {
            for (int ch = 0; ch < kSceneChannels; ++ch) {
                if (level(scene, ch) == value) cells.emplace_back(scene, ch);
            }
        }
        return cells;
    }
    // Nothing was written into the sequences on either side of the edited one.
    void expectNeighboursUntouched() const {
        // Only the corner scenes and channels of each neighbour are sampled, so a stray write
        // elsewhere in them would not be caught.
        for (int seq : {kSeq - 1, kSeq + 1}) {
            for (int scene : {0, 1, 254, 255}) {
                for (int ch : {0, 1, 2, 4093, 4094, 4095}) {
                    EXPECT_EQ(level(scene, ch, seq), 0) << seq << " " << scene << " " << ch;
                }
            }
        }
    }
};

TEST_F(DrawingAreasTest, ALineEndsBeforeAStopScene) {
    channelTools().firstScene = 10;
    // With column 0 at scene 10, the line from column 0 to 8 would reach scene 18; the stop word
    // at scene 14 ends it at scene 13, leaving the first four cells of its 8-by-4 slope.
    store.SceneCtrl[kSeq][14] = kWordStop;
    figure(DrawTool::DrawLine, {0, 0}, {8, 4});
    EXPECT_EQ(cellsHolding(kPen),
              (std::vector<std::pair<int, int>>{{10, 0}, {11, 0}, {12, 1}, {13, 1}}));
    EXPECT_EQ(channelTools().pointState, 0);
}

TEST_F(DrawingAreasTest, LinesRunInEveryDirection) {
    struct Case {
        AreaCell from, to;
        std::vector<std::pair<int, int>> cells;  // (scene, channel), sorted
    } cases[] = {
        {{5, 5}, {2, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},          // leftwards
        {{5, 5}, {5, 2}, {{5, 2}, {5, 3}, {5, 4}, {5, 5}}},          // upwards
        {{4, 4}, {1, 1}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},          // left and up
        {{1, 4}, {3, 0}, {{1, 3}, {1, 4}, {2, 1}, {2, 2}, {3, 0}}},  // steep, right and up
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store with the links set again, so cells left by earlier
        // cases cannot match.
        ResetSequencerStore(store, false);
        link(kSeq, 0, 31);
        figure(DrawTool::DrawLine, c.from, c.to);
        EXPECT_EQ(cellsHolding(kPen, 16), c.cells)
            << c.from.column << "," << c.from.row << " to " << c.to.column << "," << c.to.row;
    }
}

TEST_F(DrawingAreasTest, APressOnAnUnlinkedRowSelectsTheSceneAndADragPaintsIt) {
    channelTools().firstScene = 20;
    // First scene 20 plus column 3 gives scene 23, which becomes both the current scene and the
    // running position; the tempo box is cleared and no level is written.
    press({3, 40});  // channel 40 is not linked
    EXPECT_EQ(store.CurScene[kSeq], 23);
    EXPECT_EQ(window.ScrollBarScenaRun, 23);
    EXPECT_FALSE(window.CheckBoxEnableTempo);
    EXPECT_TRUE(cellsHolding(kPen).empty());

    press({0, 0});
    // A drag begun on a linked row still paints a cell on unlinked channel 40, but after the
    // release the next move writes nothing.
    areaMouseMove(ctx, DrawingArea::Channels, {1, 40});
    areaMouseUp(ctx, DrawingArea::Channels);
    areaMouseMove(ctx, DrawingArea::Channels, {2, 40});
    EXPECT_EQ(cellsHolding(kPen), (std::vector<std::pair<int, int>>{{20, 0}, {21, 40}}));
}

TEST_F(DrawingAreasTest, ARightPressOnAnUnlinkedRowTogglesTheLoopWord) {
    press({7, 40}, MouseButton::Right);
    EXPECT_EQ(store.SceneCtrl[kSeq][7], kWordRetToCycle);
    press({7, 40}, MouseButton::Right);
    // The second press restores the sequence speed set by the fixture.
    EXPECT_EQ(store.SceneCtrl[kSeq][7], 600);
}

TEST_F(DrawingAreasTest, TheRightPencilErasesUnlessTheMenuSwitchIsDown) {
    setLevel(kSeq, 1, 1, 50);
    setLevel(kSeq, 2, 1, 50);
    press({1, 1}, MouseButton::Right);
    areaMouseUp(ctx, DrawingArea::Channels);
    // With the switch down, the right button no longer erases.
    channelTools().menuSwitch = true;
    press({2, 1}, MouseButton::Right);
    EXPECT_EQ(level(1, 1), 0);
    EXPECT_EQ(level(2, 1), 50);
}

// 45° lines and "Line DOWN" run as many rows as there are linked channels: here far past the
// last channel and scene 254. They end at the edge of the sequence.
TEST_F(DrawingAreasTest, SingleClickLinesEndAtTheEdgesOfTheSequence) {
    struct Case {
        DrawTool tool;
        int firstScene, firstRow;
        AreaCell press;
        std::pair<int, int> lastCell;  // the last (scene, channel) written
    } cases[] = {
        {DrawTool::Line45Down, 200, 4090, {0, 0}, {205, 4095}},
        {DrawTool::LineDown, 200, 4090, {0, 0}, {200, 4095}},
        {DrawTool::Line45Up, 250, 0, {0, 3}, {253, 0}},
        {DrawTool::Line45Down, 250, 10, {0, 0}, {254, 14}},
    };
    for (const Case& c : cases) {
        ResetSequencerStore(store, false);
        // All channels are linked, so these one-press lines run as far as the sequence edges
        // allow.
        store.LinkMask[kSeq].fill(1);
        channelTools().firstScene = c.firstScene;
        channelTools().firstRow = c.firstRow;
        chooseTool(ctx, DrawingArea::Channels, c.tool);
        press(c.press);
        const auto cells = cellsHolding(kPen);
        ASSERT_FALSE(cells.empty());
        // The last cell in scene-then-channel order is the end of the line. The diagonal down runs
        // 5 scenes to channel 4095, Line DOWN stays in one scene, and the diagonals from scene 250
        // stop at scene 253 (row 0) and scene 254.
        EXPECT_EQ(cells.back(), c.lastCell) << static_cast<int>(c.tool);
        EXPECT_EQ(channelTools().pointState, 0);
        expectNeighboursUntouched();
    }
}

TEST_F(DrawingAreasTest, LampsNearTheLastChannelAreCut) {
    store.LinkMask[kSeq].fill(1);
    window.tools.penColour = {11, 22, 33};
    rgbTools().firstRow = 1364;  // lamp 1364 starts at channel 4093, lamp 1365 at 4096
    press({0, 0}, MouseButton::Left, DrawingArea::Rgb);
    EXPECT_EQ(level(0, 4093), 11);
    EXPECT_EQ(level(0, 4094), 22);
    EXPECT_EQ(level(0, 4095), 33);
    // Row 1 is lamp 1365, whose first channel is 4096, past the last one.
    areaMouseMove(ctx, DrawingArea::Rgb, {1, 1});
    EXPECT_EQ(level(1, 0), 0) << "a lamp beyond the channels writes nothing";
    expectNeighboursUntouched();
}

TEST_F(DrawingAreasTest, TheLampMap) {
    const std::pair<int, int> cases[] = {{0, 0},      {169, 507},   {170, 509},  {340, 1019},
                                         {341, 1024}, {511, 1534},  {512, 1536}, {682, 2046},
                                         {683, 2050}, {1365, 4096}, {2000, 4096}};
    // Lamps at or past the end map to 4096, as 1365 and 2000 do, which is why the lamp test writes
    // nothing for them.
    for (const auto& [lamp, ch] : cases) EXPECT_EQ(lampFirstChannel(lamp), ch) << lamp;
}

TEST_F(DrawingAreasTest, DraggingOutsideTheGridNeverWritesOutsideTheSequence) {
    store.LinkMask[kSeq].fill(1);
    press({0, 0});
    for (AreaCell cell : {AreaCell{-5, -3}, AreaCell{40, 50}, AreaCell{300, 0}, AreaCell{0, 5000},
                          AreaCell{-1, 0}}) {
        areaMouseMove(ctx, DrawingArea::Channels, cell);
    }
    EXPECT_EQ(cellsHolding(kPen), (std::vector<std::pair<int, int>>{{0, 0}, {40, 50}}));
    expectNeighboursUntouched();

    press({0, 0}, MouseButton::Left, DrawingArea::Rgb);
    areaMouseMove(ctx, DrawingArea::Rgb, {2, -40});  // the row is held inside the area
    EXPECT_EQ(level(2, 0), 255);
    expectNeighboursUntouched();
}

TEST_F(DrawingAreasTest, RectanglesAreFilledAndCutAfterScene255) {
    // The corners may come in either order: (3,3) to (1,1) fills the 3-by-3 block of scenes and
    // channels 1..3.
    figure(DrawTool::PaintSquire, {3, 3}, {1, 1});
    EXPECT_EQ(cellsHolding(kPen).size(), 9u);
    EXPECT_EQ(level(2, 2), kPen);

    ResetSequencerStore(store, false);
    link(kSeq, 0, 31);
    channelTools().firstScene = 250;
    store.SceneCtrl[kSeq][252] = kWordStop;  // a rectangle does not stop at commands
    // Columns 2..8 from scene 250 would be scenes 252..258; the rectangle is cut after scene 255
    // and ignores the stop word at 252.
    figure(DrawTool::PaintSquire, {2, 0}, {8, 0});
    EXPECT_EQ(cellsHolding(kPen),
              (std::vector<std::pair<int, int>>{{252, 0}, {253, 0}, {254, 0}, {255, 0}}));
    expectNeighboursUntouched();
}

TEST_F(DrawingAreasTest, TheRgbRectangleFillsLampsAndReturnsToThePencil) {
    store.LinkMask[kSeq].fill(1);
    window.tools.penColour = {1, 2, 3};
    chooseTool(ctx, DrawingArea::Rgb, DrawTool::PaintSquire);
    press({0, 0}, MouseButton::Left, DrawingArea::Rgb);
    press({1, 1}, MouseButton::Left, DrawingArea::Rgb);
    // Lamp rows 0..1 by scenes 0..1 fill channels 0..5 with the colour parts 1, 2, 3 twice in each
    // scene.
    areaMouseMove(ctx, DrawingArea::Rgb, {1, 1});
    for (int scene : {0, 1}) {
        for (int ch = 0; ch < 6; ++ch) EXPECT_EQ(level(scene, ch), ch % 3 + 1) << scene;
    }
    EXPECT_EQ(rgbTools().tool, DrawTool::Pencil);

    chooseTool(ctx, DrawingArea::Rgb, DrawTool::DrawLine);
    press({0, 0}, MouseButton::Left, DrawingArea::Rgb);
    press({0, 0}, MouseButton::Right, DrawingArea::Rgb);
    EXPECT_EQ(rgbTools().pointState, 0) << "a right press resets the figure";
}

TEST_F(DrawingAreasTest, TheHorizontalLineRunsFlatOrSloped) {
    store.SceneCtrl[kSeq][6] = kWordStop;
    chooseTool(ctx, DrawingArea::Channels, DrawTool::LineHorizont);
    // With start 100 and delta 30, Decline gives 100, 70, 40, 10 and then holds at 0 instead of
    // going below it.
    PointStartChange(ctx, 100);
    DeltaChange(ctx, 30);
    flatLineTypeChoose(ctx, FlatLineType::Decline);
    press({0, 2});
    const std::array<int, 8> declined = {100, 70, 40, 10, 0, 0, 0, 0};
    for (int scene = 0; scene < 8; ++scene) EXPECT_EQ(level(scene, 2), declined[scene]) << scene;
    flatLineTypeChoose(ctx, FlatLineType::Mount);
    press({0, 3});
    // Mount climbs from 100 by 30 a scene, so scene 5 holds 100 + 5 × 30 = 250.
    EXPECT_EQ(level(5, 3), 250);
    EXPECT_EQ(lineHorizontHint(ctx), "Line Horizontal\r\nPointStart 100\r\nDelta 30");

    // Evenly: as long as the number of timed scenes from its column, through an ordinary line.
    store.SceneCtrl[kSeq].fill(kWordStop);
    // Only scenes 20..22 carry a timed word, so the Evenly line pressed at scene 20 is three cells
    // long at the pen level.
    for (int scene = 20; scene < 23; ++scene) store.SceneCtrl[kSeq][scene] = 500;
    flatLineTypeChoose(ctx, FlatLineType::Evenly);
    channelTools().firstScene = 20;
    press({0, 4});
    EXPECT_EQ(cellsHolding(kPen), (std::vector<std::pair<int, int>>{{20, 4}, {21, 4}, {22, 4}}));
}

TEST_F(DrawingAreasTest, ThePipetteSetsTheEditedLevelButtonAndTheNewPen) {
    setLevel(kSeq, 3, 3, 77);
    // Button 2 is marked for editing, so the pipette's level goes into it as well as into the
    // slider and the pen.
    levelButtonEdit(ctx, 2);
    chooseTool(ctx, DrawingArea::Channels, DrawTool::SelectedLevel);
    press({3, 3});
    EXPECT_EQ(window.tools.setLevelSlider, 77);
    EXPECT_EQ(levelButtonLevel(ctx, 2), 77);
    EXPECT_EQ(levelButtonCaption(ctx, 2), "77");
    EXPECT_EQ(penLevel(ctx), 77);
    EXPECT_EQ(channelTools().tool, DrawTool::Pencil);
}

TEST_F(DrawingAreasTest, TheMenuItemsEraseThePointOfTheLastPress) {
    store.LinkMask[kSeq].fill(1);
    press({5, 6});
    areaMouseUp(ctx, DrawingArea::Channels);
    // The erase item acts on the point of the last press, even after the release.
    erasePopupPoint(ctx, DrawingArea::Channels);
    EXPECT_EQ(level(5, 6), 0);

    press({2, 1}, MouseButton::Left, DrawingArea::Rgb);  // the lamp at channels 3..5
    areaMouseUp(ctx, DrawingArea::Rgb);
    erasePopupPoint(ctx, DrawingArea::Rgb);
    // The lamp press wrote 255 into channels 3..5 of scene 2, and erasing leaves no such cell.
    EXPECT_TRUE(cellsHolding(255).empty());

    // SetScenaHere also goes by the last press, so the current scene becomes its scene 2.
    SetScenaHere(ctx);
    EXPECT_EQ(store.CurScene[kSeq], 2);
}

TEST_F(DrawingAreasTest, ASequenceInStopShowsTheSceneUnderTheMouse) {
    store.SeqJob[kSeq] = kJobStop;
    setLevel(kSeq, 9, 5, 123);
    // While the sequence is stopped, moving over column 9 shows scene 9: its channel 5 level
    // appears in SeqFrame at index 6.
    areaMouseMove(ctx, DrawingArea::Channels, {9, 0});
    EXPECT_EQ(channels.SeqFrame[6], 123);
}

}  // namespace
}  // namespace wl::test
