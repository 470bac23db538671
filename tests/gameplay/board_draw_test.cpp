/*
 * Checks what the board draws and when it copies the screen into a saved picture. The first
 * repaint draws rungs and bodies live and reads them into the picture, later repaints draw the
 * picture instead, and a newly placed rung is added as a strip. The fixture prepares a stopped,
 * empty board, and its helpers pick recorded draws by texture, so the parts are given different
 * pictures. The order of the recorded draws stands for the layers, and private state such as the
 * capture flags is reached through Peer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "support/gameplay_test_peer.h"
#include "support/test_scene.h"

namespace {

using platform::GuiEventType;
using platform::RecordedDraw;
using platform::RecordedRead;
using test_support::ColumnCentre;
using test_support::GameState;
using test_support::HeadState;
using LineDrawn = GameplayClass::LineDrawn;
using Peer = GameplayTestPeer;

constexpr int kLineWidth = 6;
// Off every column and button.
constexpr Vec2 kOffBoard{260.0f, 620.0f};

float Centre(int c) {
  return static_cast<float>(ColumnCentre(c));
}

// The square mark at a rung end with lineWidth 6: one pixel more to the left than the right.
RectF MarkAt(Vec2 p) {
  // A mark at (360, 250) spans x 353 to 365 and y 244 to 256.
  return {p.x - 7.0f, p.y - 6.0f, 12.0f, 12.0f};
}

// A stopped level with an empty board not yet drawn, pictures for every character and
// buttons that show.
class BoardDrawTest : public test_support::BoardSceneTest {
 protected:
  // NewGame comes before the columns are cleared, so that a test's board holds only the rungs it
  // adds itself. The characters share one head and one body picture, so a draw is found whichever
  // character a column was given.
  void SetUp() override {
    InitAll();
    NewGame();
    for (GameplayClass::LineDrawnHeader& column : Board()) column.Clear();
    gameplay.lineWidth = kLineWidth;
    GUIClass::active = true;
    for (GameplayClass::Character& c : gameplay.character) {
      c.normalHead = headPicture;
      c.body = bodyPicture;
    }
    AddButtonStyle("MenuButton", menuPicture);
    AddButtonStyle("PlayButton", playPicture);
    gameplay.menuButton.style = "MenuButton";
    gameplay.menuButton.Set({10, 10, 80, 40});
    gameplay.playButton.style = "PlayButton";
    gameplay.playButton.Set({870, 10, 80, 40});
    gameplay.levelLabel.Set({400, 10, 160, 40});
  }

  // Each call makes a new texture. The tests compare textures by address, so it does not matter
  // that they are equal in size.
  platform::TexturePtr Picture() {
    return renderer.CreateTexture(4, 4, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
  }
  void AddButtonStyle(const std::string& name, const platform::TexturePtr& background) {
    platform::Style style;
    style.name = name;
    style.normal.background = background;
    skin.customStyles.push_back(style);
  }

  // A repaint on its own; the renderer keeps what it drew and read.
  void Repaint() {
    // Starts a new recording, so that the draws and reads seen afterwards belong to this repaint
    // alone.
    renderer.BeginFrame();
    Event(GuiEventType::Repaint);
  }
  // Press, move and release get a frame each, so the board sees them apart. The renderer is left
  // holding the release frame, which the caller looks at.
  void Drag(Vec2 from, Vec2 to) {
    input.PointerDown(from);
    GuiFrame();
    input.PointerMove(to);
    GuiFrame();
    input.PointerUp(to);
    GuiFrame();
  }

  std::vector<RecordedDraw> DrawsOf(const platform::TexturePtr& texture) const {
    std::vector<RecordedDraw> found;
    for (const RecordedDraw& d : renderer.Draws()) {
      if (d.texture == texture.get()) found.push_back(d);
    }
    return found;
  }
  std::vector<RectF> Marks() const {
    std::vector<RectF> marks;
    for (const RecordedDraw& d : DrawsOf(gameplay.lineHeaderTexture)) marks.push_back(d.dest);
    return marks;
  }
  // Where each drawn rung starts: the first tile of a segment sits at the band's origin.
  std::vector<Vec2> RungStarts() const {
    std::vector<Vec2> starts;
    for (const RecordedDraw& d : DrawsOf(gameplay.lineTexture)) {
      // Later tiles of a segment have x above 0 and are skipped, so each segment counts once. Its
      // start is the middle of the first tile's left edge, 6 / 2 = 3 into the band, taken to the
      // screen by the draw's transform.
      if (d.dest.x == 0.0f)
        starts.push_back(d.transform.Apply({0.0f, static_cast<float>(kLineWidth / 2)}));
    }
    return starts;
  }
  // Index of the first draw that `is` picks, or -1.
  template <typename Pick>
  int FirstDraw(Pick is) const {
    // The index is the painting order, so a lower one lies underneath. A part that was not drawn
    // gives -1, which fails a check that expects it above something at index 0 or later.
    const auto& draws = renderer.Draws();
    const auto found = std::find_if(draws.begin(), draws.end(), is);
    return found == draws.end() ? -1 : static_cast<int>(found - draws.begin());
  }
  int FirstDrawOf(const platform::TexturePtr& texture) const {
    return FirstDraw([&](const RecordedDraw& d) { return d.texture == texture.get(); });
  }
  std::vector<std::string> RepaintTexts() const {
    std::vector<std::string> texts;
    for (const platform::DrawnText& t : gui.LastRepaintTexts()) texts.push_back(t.text);
    return texts;
  }
  const platform::TexturePtr& Background() {
    return gameplay.backgroundImage[static_cast<std::size_t>(Peer::BackgroundIndex(gameplay))];
  }

  platform::TexturePtr headPicture = Picture();
  platform::TexturePtr bodyPicture = Picture();
  platform::TexturePtr menuPicture = Picture();
  platform::TexturePtr playPicture = Picture();
};

// Rung starts come back through a float transform, so they are compared within 0.01 pixel instead
// of exactly.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(BoardDrawTest, DrawLinesDrawsEveryRungFromItsLeftEndWithBothMarks) {
  GameplayClass::LineDrawnHeader& column = Board()[2];
  column.lineDrawn = {LineDrawn({Centre(2), 300}, {Centre(1), 250}, false),
                      LineDrawn({Centre(2), 350}, {Centre(3), 380}, true)};
  // The column draws by itself inside a repaint event opened by hand, so nothing else on the board
  // is recorded.
  renderer.BeginFrame();
  gui.BeginEvent(GuiEventType::Repaint, {});
  column.DrawLines(gameplay.lineTexture, gameplay.lineHeaderTexture, kLineWidth);
  gui.EndEvent();

  const std::vector<Vec2> starts = RungStarts();
  ASSERT_EQ(starts.size(), 2u);
  // The first entry runs from column 2 to column 1, yet its tiles start at column 1, the left end.
  // Its marks still come in the entry's own order, column 2 first.
  ExpectNear(starts[0], {Centre(1), 250}, "entry pointing left");
  ExpectNear(starts[1], {Centre(2), 350}, "entry pointing right");
  EXPECT_EQ(Marks(), (std::vector<RectF>{MarkAt({Centre(2), 300}), MarkAt({Centre(1), 250}),
                                         MarkAt({Centre(2), 350}), MarkAt({Centre(3), 380})}));
}

TEST_F(BoardDrawTest, FirstRepaintDrawsTheListsOnceAndCapturesTheBoard) {
  test_support::AddRung(Board(), 0, 200);
  test_support::AddRung(Board(), 1, 250);
  test_support::AddRung(Board(), 2, 300);

  // Only a repaint captures, however many passes come first.
  renderer.BeginFrame();
  Event(GuiEventType::Layout);
  Event(GuiEventType::MouseDown);
  EXPECT_TRUE(renderer.Reads().empty());
  // CanSave without Saved means that a capture is waiting; the repaint below swaps the two.
  EXPECT_TRUE(Peer::CanSave(gameplay));
  EXPECT_FALSE(Peer::Saved(gameplay));

  Repaint();
  // Columns 0 and 2 hold one entry of each rung: every rung once, the middle one included.
  std::vector<RectF> marks = Marks();
  // The rung at 250 is drawn from column 2's list, so its right-hand mark comes first, unlike the
  // other two.
  const std::vector<RectF> expected = {MarkAt({Centre(0), 200}), MarkAt({Centre(1), 200}),
                                       MarkAt({Centre(2), 250}), MarkAt({Centre(1), 250}),
                                       MarkAt({Centre(2), 300}), MarkAt({Centre(3), 300})};
  EXPECT_EQ(marks, expected);
  EXPECT_EQ(DrawsOf(bodyPicture).size(), 4u);
  const RectF area = Peer::SavedLinesRect(gameplay);
  ASSERT_EQ(renderer.Reads().size(), 1u);
  const RecordedRead& read = renderer.Reads()[0];
  EXPECT_EQ(read.texture, Peer::SavedLines(gameplay).get());
  EXPECT_EQ(read.source, area);
  EXPECT_EQ(read.destX, 0);
  EXPECT_EQ(read.destY, 0);
  EXPECT_TRUE(Peer::Saved(gameplay));
  EXPECT_FALSE(Peer::CanSave(gameplay));

  // From now on the picture stands for rungs and bodies, its bottom row on the screen's.
  Repaint();
  EXPECT_TRUE(DrawsOf(gameplay.lineTexture).empty());
  EXPECT_TRUE(Marks().empty());
  EXPECT_TRUE(DrawsOf(bodyPicture).empty());
  EXPECT_TRUE(renderer.Reads().empty());
  const std::vector<RecordedDraw> picture = DrawsOf(Peer::SavedLines(gameplay));
  ASSERT_EQ(picture.size(), 1u);
  // The picture begins one line width above the columns' lines and reaches down to the bottom edge
  // of the screen.
  const float top = static_cast<float>(Board()[0].line.realTop - kLineWidth);
  EXPECT_EQ(picture[0].dest, (RectF{area.x, top, area.width, area.height}));
  EXPECT_FLOAT_EQ(top + area.height, static_cast<float>(test_support::board::kHeight));
}

TEST_F(BoardDrawTest, TouchedRungIsDrawnLiveUntilTheRepaintCapturesItsStrip) {
  // The first frame captures the empty board, so the rung dragged next is the only one drawn live.
  GuiFrame();
  Drag({Centre(1), 400}, {Centre(2), 300});
  // The release frame: placed in the layout pass, drawn over the picture and captured in the
  // repaint.
  EXPECT_EQ(RungStarts().size(), 1u);
  EXPECT_EQ(Marks(), (std::vector<RectF>{MarkAt({Centre(1), 400}), MarkAt({Centre(2), 300})}));
  ASSERT_EQ(renderer.Reads().size(), 1u);
  const RecordedRead& read = renderer.Reads()[0];
  EXPECT_EQ(read.texture, Peer::SavedLines(gameplay).get());
  // A margin of 7, the line width plus one, is added on both sides: 200 + 14 = 214 wide. The y of
  // a read counts from the bottom of the screen, so the strip starts at 0 and its height is 640 -
  // 300 + 6 = 346, one line width above the higher end.
  EXPECT_EQ(read.source,
            (RectF{Centre(1) - 7, 0, 200 + 14, test_support::board::kHeight - 300 + 6}));
  EXPECT_EQ(read.destX, static_cast<int>(Centre(1) - 7 - Peer::SavedLinesRect(gameplay).x));
  EXPECT_EQ(read.destY, 0);
  EXPECT_FALSE(Peer::LastLineDrawn(gameplay).has_value());

  GuiFrame();
  EXPECT_TRUE(DrawsOf(gameplay.lineTexture).empty());
  EXPECT_TRUE(renderer.Reads().empty());
}

TEST_F(BoardDrawTest, StripReachesFromTheScreenBottomToAboveTheHigherEnd) {
  struct Case {
    const char* name;
    Vec2 ini, end;
    int lineWidth;
    RectF source;
    float destFromLeft;  // destX + the picture's left edge
  };
  // In the slanted row the margin is 4 + 1 = 5, which gives x 100 - 5 = 95, width 100 + 10 = 110
  // and height 640 - 300 + 4 = 344. The half-pixel row reads from 95.5 but is written at 95,
  // because the destination is a whole pixel.
  const Case cases[] = {
      {"slanted", {100, 400}, {200, 300}, 4, {95, 0, 110, 344}, 95},
      {"ends the other way round", {200, 300}, {100, 400}, 4, {95, 0, 110, 344}, 95},
      {"half-pixel start rounds down", {100.5f, 400}, {200, 300}, 4, {95.5f, 0, 109.5f, 344}, 95},
      {"level", {360, 250}, {560, 250}, 6, {353, 0, 214, 396}, 353},
  };
  // Gets the capture of the whole board done first; after it, a pending rung makes a repaint read
  // only that rung's strip.
  GuiFrame();
  const float left = Peer::SavedLinesRect(gameplay).x;
  for (const Case& c : cases) {
    gameplay.lineWidth = c.lineWidth;
    // The rung and the flag are set by hand in place of a drag, so the ends need not lie on
    // columns.
    Peer::LastLineDrawn(gameplay) = LineDrawn(c.ini, c.end, true);
    Peer::CanSave(gameplay) = true;
    Repaint();
    ASSERT_EQ(renderer.Reads().size(), 1u) << c.name;
    const RecordedRead& read = renderer.Reads()[0];
    EXPECT_EQ(read.source, c.source) << c.name;
    EXPECT_EQ(read.destX, static_cast<int>(c.destFromLeft - left)) << c.name;
    EXPECT_EQ(read.destY, 0) << c.name;
    EXPECT_TRUE(Peer::Saved(gameplay)) << c.name;
    EXPECT_FALSE(Peer::CanSave(gameplay)) << c.name;
    EXPECT_FALSE(Peer::LastLineDrawn(gameplay).has_value()) << c.name;
  }
}

TEST_F(BoardDrawTest, HeadPictureFollowsItsState) {
  const platform::TexturePtr happy = Picture();
  const platform::TexturePtr sad = Picture();
  struct Case {
    HeadState state;
    bool hasCorrect, hasWrong;
    const platform::TexturePtr* expected;
  };
  // A missing picture falls back to the normal head. In those rows the other state's picture is
  // present, so using it by mistake would show.
  const Case cases[] = {
      {HeadState::NORMAL, true, true, &headPicture},   {HeadState::CORRECT, true, true, &happy},
      {HeadState::CORRECT, false, true, &headPicture}, {HeadState::WRONG, true, true, &sad},
      {HeadState::WRONG, true, false, &headPicture},
  };
  GameplayClass::LineDrawnHeader& column = Board()[1];
  column.head.character = 3;
  for (const Case& c : cases) {
    GameplayClass::Character& character = gameplay.character[3];
    character.correctHead = c.hasCorrect ? happy : nullptr;
    character.wrongHead = c.hasWrong ? sad : nullptr;
    column.head.state = c.state;
    renderer.BeginFrame();
    gui.BeginEvent(GuiEventType::Repaint, {});
    column.DrawHead(gameplay.character);
    gui.EndEvent();
    ASSERT_EQ(renderer.Draws().size(), 1u);
    EXPECT_EQ(renderer.Draws()[0].texture, c.expected->get())
        << "state " << static_cast<int>(c.state) << ", correct " << c.hasCorrect << ", wrong "
        << c.hasWrong;
  }
}

TEST_F(BoardDrawTest, EachStateDrawsItsPartsAndOnlyStoppedTakesInput) {
  struct Case {
    const char* name;
    GameState state;
    bool gate;
    bool buttons;
    bool input;
  };
  const Case cases[] = {
      {"stopped", GameState::STOPPED, true, true, true},
      {"stopped under a window", GameState::STOPPED, false, true, false},
      {"running", GameState::RUNNING, true, false, false},
      {"victory", GameState::VICTORY, false, false, false},
      {"lose", GameState::LOSE, false, false, false},
      {"paused", GameState::PAUSED, false, false, false},
  };
  for (const Case& c : cases) {
    gameplay.gameState = c.state;
    GUIClass::active = c.gate;
    input.PointerDown({Centre(1), 300});
    GuiFrame();
    EXPECT_EQ(FirstDrawOf(Background()), 0) << c.name;
    EXPECT_FALSE(DrawsOf(headPicture).empty()) << c.name;
    EXPECT_EQ(RepaintTexts(), (std::vector<std::string>{"1"})) << c.name;
    EXPECT_EQ(DrawsOf(menuPicture).size(), c.buttons ? 1u : 0u) << c.name;
    EXPECT_EQ(DrawsOf(playPicture).size(), c.buttons ? 1u : 0u) << c.name;
    EXPECT_EQ(Peer::Drawing(gameplay), c.input) << c.name;
    // Gate and state are put back before letting go, so that a rung begun in this row is ended by
    // a board that takes input. The release lands on no column or button.
    GUIClass::active = true;
    gameplay.gameState = GameState::STOPPED;
    input.PointerUp(kOffBoard);
    GuiFrame();
    GuiFrame();  // reports no touch, so that the next press is seen
  }

  gameplay.gameState = GameState::HIDDEN;
  // Even with a capture asked for, a hidden board must not read the screen.
  Peer::CanSave(gameplay) = true;
  GuiFrame();
  EXPECT_TRUE(renderer.Draws().empty());
  EXPECT_TRUE(renderer.Reads().empty());
  EXPECT_TRUE(RepaintTexts().empty());
}

TEST_F(BoardDrawTest, MenuAndPlayButtonsActWhenPressed) {
  struct Case {
    const char* name;
    Vec2 press;
    GameState after;
  };
  // The press points are the button centres from SetUp: x is 10 + 80 / 2 = 50 and 870 + 80 / 2 =
  // 910, and y is 10 + 40 / 2 = 30.
  const Case cases[] = {
      {"MENU", {50, 30}, GameState::PAUSED},
      {"PLAY", {910, 30}, GameState::RUNNING},
  };
  for (const Case& c : cases) {
    GUIClass::active = true;
    // The MENU row leaves the game paused, so each row starts again from a new, stopped game.
    NewGame();
    GuiFrame();
    input.PointerDown(c.press);
    GuiFrame();
    input.PointerUp(c.press);
    GuiFrame();
    EXPECT_EQ(gameplay.gameState, c.after) << c.name;
  }
}

TEST_F(BoardDrawTest, RepaintDrawsInLayers) {
  test_support::AddRung(Board(), 1, 250);
  Repaint();
  const int background = FirstDrawOf(Background());
  const int rungs = FirstDrawOf(gameplay.lineTexture);
  const int bodies = FirstDrawOf(bodyPicture);
  const int heads = FirstDrawOf(headPicture);
  EXPECT_EQ(background, 0);
  EXPECT_LT(background, rungs);
  EXPECT_LT(rungs, bodies);
  EXPECT_LT(bodies, heads);

  // With the picture in place and a rung being dragged.
  input.PointerDown({Centre(1), 300});
  GuiFrame();
  // The pointer is not released, so no rung is placed. The rung at 250 is in the picture by now,
  // which leaves the preview as the only user of the line texture.
  input.PointerMove({Centre(1) + 5, 420});
  GuiFrame();
  const int picture = FirstDrawOf(Peer::SavedLines(gameplay));
  const int preview = FirstDrawOf(gameplay.lineTexture);
  const int head = FirstDrawOf(headPicture);
  const int label = FirstDraw(
      [](const RecordedDraw& d) { return d.kind == RecordedDraw::Kind::Text && d.text == "1"; });
  const int menu = FirstDrawOf(menuPicture);
  const int play = FirstDrawOf(playPicture);
  EXPECT_EQ(FirstDrawOf(Background()), 0);
  EXPECT_LT(0, picture);
  EXPECT_LT(picture, preview);
  EXPECT_LT(preview, head);
  EXPECT_LT(head, label);
  EXPECT_LT(label, menu);
  EXPECT_LT(menu, play);
}

// The columns' poles stand where the layout puts the columns, from the top of each line down to
// the middle of its body, under the rungs; once captured, the picture holds them.
TEST_F(BoardDrawTest, ColumnPolesStandOnTheColumnsUnderTheRungsUntilCaptured) {
  const platform::TexturePtr pole = Picture();
  gameplay.columnTexture = {pole};
  test_support::AddRung(Board(), 1, 250);
  Repaint();
  // This is 6 * 3 / 2 = 9. The whole-number half used below, 9 / 2 = 4, is the line within the
  // band that lies on the column's centre.
  const int thickness = kLineWidth * 3 / 2;
  std::vector<Vec2> tops;
  float lowest = 0.0f;
  for (const RecordedDraw& d : DrawsOf(pole)) {
    EXPECT_EQ(d.dest.width, static_cast<float>(thickness));
    EXPECT_EQ(d.dest.height, static_cast<float>(thickness));
    const Vec2 start = d.transform.Apply({0.0f, static_cast<float>(thickness / 2)});
    if (d.dest.x == 0.0f) tops.push_back(start);
    // Maps the far end of each tile to the screen. As y grows downwards, the largest value is the
    // foot of the poles.
    lowest = std::max(lowest, d.transform.Apply({d.dest.xMax(), 0.0f}).y);
  }
  ASSERT_EQ(tops.size(), 4u);
  for (int c = 0; c < 4; ++c) {
    const GameplayClass::LineDrawnHeader& column = Board()[static_cast<std::size_t>(c)];
    ExpectNear(tops[static_cast<std::size_t>(c)],
               {column.line.CenterX(), static_cast<float>(column.line.realTop)},
               "pole " + std::to_string(c));
  }
  const RectF body = Board()[0].body.position.Get();
  EXPECT_GE(lowest, body.y + 0.5f * body.height - 0.01f) << "the poles reach behind the bodies";
  EXPECT_LT(FirstDrawOf(Background()), FirstDrawOf(pole));
  EXPECT_LT(FirstDrawOf(pole), FirstDrawOf(gameplay.lineTexture));

  Repaint();
  EXPECT_TRUE(DrawsOf(pole).empty());
}

TEST_F(BoardDrawTest, LevelLabelIsTheNumberAlone) {
  // Set after NewGame, so the label has to follow the level as it is at the repaint.
  Level() = 12;
  Repaint();
  EXPECT_EQ(RepaintTexts(), (std::vector<std::string>{"12"}));
}

}  // namespace
