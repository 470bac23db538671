/*
 * Builds one complete game scene on a headless platform and drives it for tests, either by the
 * real host or hook by hook. The constructor installs a recording random device, links the
 * components, fills their rectangles, styles and pictures, and adds them to the host last. Tests
 * then queue input and run frames, or call Ticks and the game helpers, which reach the components
 * directly. What happened is read back from the trace, the last repaint and the component fields.
 * Free helpers make a four-column board and run a descent on it without a scene.
 */
#include "support/test_scene.h"

#include <algorithm>
#include <utility>

namespace test_support {

namespace {

// Upper bound for the loops that wait for heads, so that a head that never arrives fails an
// expectation instead of hanging the run. At the board's 0.05 s a frame this is 100 s of game
// time.
constexpr int kMaxFrames = 2000;

// Orders rung ends from top to bottom, y growing downwards. The comparison is strict, as the sort
// requires, so ends at equal height count as equivalent.
bool Above(const GameplayClass::LineDrawn& a, const GameplayClass::LineDrawn& b) {
  return a.lineIni.y < b.lineIni.y;
}

// The lowest end is the one with the largest y. Looking at lineIni alone is enough, because a rung
// is stored in both of its columns with that column's own end first. A board without rungs answers
// kLineTop, 100.
float LowestRung(const Columns& columns) {
  float lowest = static_cast<float>(board::kLineTop);
  for (const GameplayClass::LineDrawnHeader& column : columns) {
    for (const GameplayClass::LineDrawn& end : column.lineDrawn) {
      lowest = std::max(lowest, end.lineIni.y);
    }
  }
  return lowest;
}

// Pointer events that are not a press, drag or release become KeyDown, so GuiFrame still sends one
// GUI event for each input event.
platform::GuiEventType GuiTypeOf(platform::PointerEventType type) {
  switch (type) {
    case platform::PointerEventType::Down:
      return platform::GuiEventType::MouseDown;
    case platform::PointerEventType::Drag:
      return platform::GuiEventType::MouseDrag;
    case platform::PointerEventType::Up:
      return platform::GuiEventType::MouseUp;
    default:
      return platform::GuiEventType::KeyDown;
  }
}

struct LayoutSize {
  int width;
  int height;
  float frameTime;
  std::uint32_t seed;
};

// A free function of the layout value, because the constructor needs the size for its base class
// before the member `layout` exists.
LayoutSize SizeOf(TestScene::Layout layout) {
  if (layout == TestScene::Layout::Board) {
    return {board::kWidth, board::kHeight, board::kFrameTime, 1};
  }
  return {screens::kWidth, screens::kHeight, 1.0f / 60.0f, 0};
}

// The host holds its components by shared pointer; the scene owns them, so these own nothing.
std::shared_ptr<platform::Component> Unowned(platform::Component& component) {
  // The aliasing constructor with an empty owner gives a pointer that has an address but no
  // reference count, so dropping the last copy deletes nothing. The component has to outlive every
  // use of it.
  return std::shared_ptr<platform::Component>(std::shared_ptr<platform::Component>(), &component);
}

}  // namespace

// The inner generator is drawn from even when a queued answer replaces its value, so queuing does
// not shift the later generated numbers. The record holds the value that was answered. A queued
// value is not checked against the range.
int RecordingDevice::RandomRange(int min, int max) {
  int value = inner_.RandomRange(min, max);
  if (!queued_.empty()) {
    value = queued_.front();
    queued_.pop_front();
  }
  draws_.push_back({min, max, value});
  return value;
}

GUIClass::Rectangle Pixels(float left, float top, float width, float height, const char* style) {
  GUIClass::Rectangle rect;
  rect.left = left;
  rect.top = top;
  rect.width = width;
  rect.height = height;
  rect.style = style;
  return rect;
}

GUIClass::Rectangle PixelRect(int left, int top, int width, int height) {
  GUIClass::Rectangle rect;
  rect.left = static_cast<float>(left);
  rect.top = static_cast<float>(top);
  rect.width = static_cast<float>(width);
  rect.height = static_cast<float>(height);
  return rect;
}

GUIClass::Rectangle WholeParent() {
  GUIClass::Rectangle rect;
  rect.sizeMode = GUIClass::ModeType::PERCENT;
  rect.width = 100;
  rect.height = 100;
  return rect;
}

// Column 0 has its centre at 160: the strip spans x 150 to 170 and the head 130 to 190. Heads span
// y 20 to 80, so their middle is 50, which has to stay equal to kHomeCentreY, where Routes begins
// its walk.
Columns MakeBoard() {
  Columns columns(board::kColumnCount);
  for (int c = 0; c < board::kColumnCount; ++c) {
    const int centre = ColumnCentre(c);
    GameplayClass::LineDrawnHeader& column = columns[static_cast<std::size_t>(c)];
    column.line = PixelRect(centre - 10, board::kLineTop, 20, board::kLineHeight);
    column.head.position = PixelRect(centre - 30, 20, 60, 60);
    column.body.position = PixelRect(centre - 30, board::kBodyTop, 60, 80);
    // The three rectangles are filled in before Start receives the screen size they are laid out
    // against.
    column.Start(board::kWidth, board::kHeight);
  }
  return columns;
}

// The copy changes the element type only, so that a test can compare the routes directly with the
// columns that Descend answers.
std::vector<int32_t> Routes(const Columns& columns) {
  const std::vector<int> arrivals = Arrivals(columns, board::kHomeCentreY);
  return {arrivals.begin(), arrivals.end()};
}

// Stores the rung twice, once from each side. AddRung(columns, 0, 200, 220) puts (160,200) to
// (360,220) in column 0 and the reverse in column 1. The flag is true on the left column and false
// on the right. c must be less than the last column index, since c + 1 is used as an index too.
void AddRung(Columns& columns, int c, float onLeft, float onRight) {
  const auto left_column = static_cast<std::size_t>(c);
  const Vec2 left{static_cast<float>(ColumnCentre(c)), onLeft};
  const Vec2 right{static_cast<float>(ColumnCentre(c + 1)), onRight};
  columns[left_column].lineDrawn.emplace_back(left, right, true);
  columns[left_column + 1].lineDrawn.emplace_back(right, left, false);
  // Only the two changed lists need sorting. The stable sort leaves ends of equal height in the
  // order in which they were added.
  for (std::size_t k : {left_column, left_column + 1}) {
    std::stable_sort(columns[k].lineDrawn.begin(), columns[k].lineDrawn.end(), Above);
  }
}

std::vector<int32_t> Descend(Columns& columns, float speed) {
  // Every head is started before the first update, so that all of them descend together from the
  // first frame.
  for (GameplayClass::LineDrawnHeader& column : columns) column.head.Play(columns, speed, 0.0f);
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    bool moving = false;
    for (GameplayClass::LineDrawnHeader& column : columns) {
      // The |= evaluates Update for every column on every frame. A short-circuiting || would hold
      // back the later heads while an earlier one still moves.
      moving |= column.head.Update(columns, 0.0f) == HeadState::NORMAL;
    }
    if (!moving) break;
  }
  std::vector<int32_t> lines;
  for (const GameplayClass::LineDrawnHeader& column : columns) {
    // A head that ran out of frames is reported, yet its line is still added, so the result has
    // one entry per column.
    EXPECT_NE(column.head.state, HeadState::NORMAL) << "a head never arrived";
    lines.push_back(column.head.line);
  }
  return lines;
}

// The base class is built from the parameter, since `layout` is set only afterwards.
// FillBoardLayout has to follow FillGameplay and FillShop, because it replaces parts of what they
// put in.
TestScene::TestScene(Layout sceneLayout, TickOrder order)
    : HeadlessPlatform(SizeOf(sceneLayout).width, SizeOf(sceneLayout).height), layout(sceneLayout) {
  // The flag is shared by all GUI objects, not held by the scene. The destructor puts this value
  // back so that one test does not pass a changed flag on to the next.
  wasActive_ = GUIClass::active;
  Reseed(SizeOf(layout).seed);
  Wire();
  FillSkin();
  FillClips();
  FillMainMenu();
  FillGameplay();
  FillShop();
  FillOptions();
  FillHelp();
  FillModalWindows();
  FillCredits();
  if (layout == Layout::Board) FillBoardLayout();
  AddComponents(order);
}

TestScene::~TestScene() {
  GUIClass::active = wasActive_;
}

// Replaces the whole device, so queued answers go as well as recorded draws, and references to the
// old device or its Draws become invalid. Screen size and frame time stay those of the layout, and
// the trace continues.
void TestScene::Reseed(std::uint32_t seed) {
  platform::DummyDevice::Config config;
  config.width = renderer.ScreenWidth();
  config.height = renderer.ScreenHeight();
  config.deltaTime = SizeOf(layout).frameTime;
  config.seed = seed;
  config.language = platform::SystemLanguage::English;
  device = std::make_unique<RecordingDevice>(config, &trace);
  InstallWith(*device);
}

// Each call makes a texture of its own, which lets DrawsOf tell pictures apart by address although
// they are all one pixel.
platform::TexturePtr TestScene::Picture() {
  return renderer.CreateTexture(1, 1, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
}

// The links between the components, as the scene loader makes them.
void TestScene::Wire() {
  LinkScene(Components());
}

// Both the linking and the draw order are made from this list, so they work on the same
// components.
SceneComponents TestScene::Components() {
  return {&skin,
          nullptr,
          &mainMenu,
          {&audioManager, &gameplay, &packageMenu, &optionsMenu, &help, &credits, &messageBox,
           &messageDialog}};
}

// Rectangles refer to styles by name, so a custom style named in the Fill methods must be added
// here. Apart from HelpButton these have no background, so a picture found among the draws does
// not come from them.
void TestScene::FillSkin() {
  for (const char* name :
       {"ButtonDisabled", "TabHover", "Tab", "RadioOn", "RadioOff", "Title", "HelpText", "Panel"}) {
    platform::Style style;
    style.name = name;
    skin.customStyles.push_back(style);
  }
  helpButtonPicture = Picture();
  platform::Style helpStyle;
  helpStyle.name = "HelpButton";
  helpStyle.normal.background = helpButtonPicture;
  skin.customStyles.push_back(helpStyle);
}

void TestScene::FillClips() {
  // The index goes into both the name and the number of a clip, which keeps the seven
  // distinguishable.
  for (int i = 0; i < 7; ++i) {
    audioManager.audioClip.push_back(
        std::make_shared<platform::SilentClip>("clip" + std::to_string(i), i));
  }
}

void TestScene::FillMainMenu() {
  MainMenu& m = mainMenu;
  m.background = WholeParent();
  m.backgroundImage = {Picture(), Picture()};
  m.aspectRect = WholeParent();
  m.aspectRect.positionMode = GUIClass::ModeType::PERCENT;
  // Centred on 50 percent of the width: on the 1500-pixel screen the 1200-pixel frame starts at
  // 750 - 600 = 150. A rectangle with left 100 inside it therefore lies at 250 on the screen,
  // which is why TapInFrame adds the frame's origin.
  m.aspectRect.horizontalAlignment = GUIClass::HorizontalAlignmentType::CENTER;
  m.aspectRect.left = 50;
  m.newGameButton = Pixels(100, 100, 300, 60);
  m.resumeButton = Pixels(100, 180, 300, 60);
  m.packageButton = Pixels(100, 260, 300, 60);
  m.optionsButton = Pixels(100, 340, 300, 60);
  m.creditsButton = Pixels(100, 420, 300, 60);
  m.titleButton = Pixels(500, 20, 500, 60, "Title");
}

void TestScene::FillGameplay() {
  Gameplay& g = gameplay;
  g.backgroundRect = WholeParent();
  g.backgroundImage = {Picture()};
  g.lineDrawnHeader.resize(4);
  for (std::size_t c = 0; c < 4; ++c) {
    // The centres are 300, 550, 800 and 1050. Heads end at y 120, strips run from 150 to 600 and
    // bodies start at 620, so the three do not overlap.
    const float centre = 300.0f + 250.0f * static_cast<float>(c);
    GameplayClass::LineDrawnHeader& column = g.lineDrawnHeader[c];
    column.line = Pixels(centre - 10, 150, 20, 450, "Label");
    column.head.position = Pixels(centre - 40, 40, 80, 80, "Label");
    column.body.position = Pixels(centre - 40, 620, 80, 120, "Label");
  }
  g.lineTexture = Picture();
  g.lineHeaderTexture = Picture();
  g.menuButton = Pixels(20, 700, 80, 80);
  g.playButton = Pixels(1380, 700, 80, 80);
  g.levelLabel = Pixels(20, 20, 100, 40, "Label");
  for (int c = 0; c < screens::kPackages * screens::kCharactersPerPackage; ++c) {
    GameplayClass::Character character;
    character.normalHead = Picture();
    character.correctHead = Picture();
    character.wrongHead = Picture();
    character.body = Picture();
    // Entries are added in character order, so headPictures[c] is the normal head of character c.
    // The correct and wrong heads are not listed.
    headPictures.push_back(character.normalHead);
    bodyPictures.push_back(character.body);
    g.character.push_back(character);
  }
}

void TestScene::FillShop() {
  PackageMenu& s = packageMenu;
  // Indexed by package. If kPackages grew without new entries here, the added packages would cost
  // 0.
  const int prices[screens::kPackages] = {0, screens::kPrice1, screens::kPrice2};
  for (int p = 0; p < screens::kPackages; ++p) {
    Package package;
    package.price = prices[p];
    for (int k = 0; k < screens::kCharactersPerPackage; ++k) {
      package.character.push_back(screens::kCharactersPerPackage * p + k);
    }
    package.button = Pixels(50.0f + 110.0f * static_cast<float>(p), 120, 100, 50, "Tab");
    s.package.push_back(package);
  }
  // There are two slots for packages of four characters, so a package does not fit into them at
  // once.
  for (int k = 0; k < screens::kSlots; ++k) {
    PackageMenu::CharImage slot;
    const float left = 120.0f + 200.0f * static_cast<float>(k);
    slot.head = Pixels(left, 250, 100, 100, "Label");
    slot.body = Pixels(left, 350, 100, 150, "Label");
    s.character.push_back(slot);
  }
  s.packagePanelRect = Pixels(80, 230, 500, 300, "Label");
  s.packagePanelImage = Picture();
  s.priceLabel = Pixels(650, 600, 200, 50, "Label");
  s.blockedLabel = Pixels(100, 250, 400, 250, "Label");
  s.blockedImage = Picture();
  s.playButton = Pixels(900, 600, 200, 80);
  s.buyButton = Pixels(900, 700, 200, 80);
}

void TestScene::FillOptions() {
  // Pointers let one loop fill four separate members. Their order sets the rows, with tops at 100,
  // 250, 400 and 550.
  GUIClass::RadioGroup* groups[] = {&optionsMenu.language, &optionsMenu.sound, &optionsMenu.music,
                                    &optionsMenu.vibration};
  for (int i = 0; i < 4; ++i) {
    GUIClass::RadioGroup& group = *groups[i];
    const float top = 100.0f + 150.0f * static_cast<float>(i);
    group.label = Pixels(100, top, 300, 50, "Label");
    group.button = {Pixels(450, top, 200, 60), Pixels(700, top, 200, 60)};
    group.trueStyle = {"RadioOn", "RadioOn"};
    group.falseStyle = {"RadioOff", "RadioOff"};
    group.audioIndex = 1;
  }
}

void TestScene::FillHelp() {
  help.helpButton = Pixels(1400, 20, 60, 60, "HelpButton");
  help.window = Pixels(100, 100, 1000, 560, "Panel");
  help.textRect = Pixels(50, 50, 900, 400, "HelpText");
  help.closeButton = Pixels(900, 470, 80, 60);
  help.backgroundImage = Picture();
}

// Buttons are placed relative to their window. The box button's middle is (400 + 250 + 100, 200 +
// 300 + 40) = (750, 540) on the screen, and the dialog's two are at x 550 and 950 on the same
// height.
void TestScene::FillModalWindows() {
  messageBox.window = Pixels(400, 200, 700, 400, "Box");
  messageBox.messageRect = Pixels(0, 0, 700, 250, "Label");
  messageBox.button = Pixels(250, 300, 200, 80);
  messageDialog.window = Pixels(400, 200, 700, 400, "Box");
  messageDialog.messageRect = Pixels(0, 0, 700, 250, "Label");
  messageDialog.button = {Pixels(50, 300, 200, 80), Pixels(450, 300, 200, 80)};
}

void TestScene::FillCredits() {
  credits.creditLabel = Pixels(1150, 20, 120, 40, "Label");
  credits.recordLabel = Pixels(1150, 70, 120, 40, "Label");
  credits.speed = 30.0f;
}

// The board in whole pixels, the head speed, line width and offset the board's tests measure
// against, and twenty characters in five packages, without pictures.
void TestScene::FillBoardLayout() {
  Gameplay& g = gameplay;
  g.lineDrawnHeader = MakeBoard();
  g.backgroundImage = {Picture(), Picture(), Picture()};
  g.lineWidth = 3;
  g.speed = 1500.0f;
  g.headOffset = 0.25f;
  g.character.assign(board::kCharacters, GameplayClass::Character{});
  // The twelve characters these pictures belonged to have just been replaced.
  headPictures.clear();
  bodyPictures.clear();
  packageMenu.package.clear();
  for (int p = 0; p < board::kPackages; ++p) {
    Package package;
    package.price = 100 * p;
    // Package p holds characters 4p to 4p + 3, so the last package ends at 19. Five packages of
    // four must keep matching kCharacters.
    for (int k = 0; k < 4; ++k) package.character.push_back(4 * p + k);
    packageMenu.package.push_back(package);
  }
  // The two slots that FillShop laid out are kept, and two without a layout are added.
  packageMenu.character.resize(4);
}

// The host ticks in the order components are added: every screen and the main menu either
// before or after the help.
void TestScene::AddComponents(TickOrder order) {
  std::vector<platform::Component*> components{&audioManager, &mainMenu,     &gameplay,
                                               &packageMenu,  &optionsMenu,  &credits,
                                               &messageBox,   &messageDialog};
  if (order == TickOrder::HelpFirst) {
    components.insert(components.begin(), &help);
  } else {
    components.push_back(&help);
  }
  for (platform::Component* component : components) {
    host.Add(Unowned(*component), component == &mainMenu);
  }
  // Drawing has an order of its own, so the choice of TickOrder does not change what is drawn on
  // top.
  host.SetDrawOrder(DrawOrder(Components()));
}

void TestScene::Frame() {
  // Queued input is taken up first, so that the hooks and GUI events of this frame see it.
  input.BeginFrame(renderer.ScreenHeight());
  host.RunFrame();
}

void TestScene::TapAt(Vec2 point) {
  input.PointerDown(point);
  input.PointerUp(point);
  Settle();
}

void TestScene::Settle() {
  // At least one frame runs even when nothing is queued, so Settle always takes two or more.
  do {
    Frame();
  } while (input.HasPendingInput());
  Frame();
}

// Components left out of a given `order` get neither hook. The default order differs from the
// host's: the main menu is first and the audio manager last.
void TestScene::Ticks(std::vector<platform::Component*> order) {
  if (order.empty()) {
    order = {&mainMenu, &gameplay,   &packageMenu,   &optionsMenu, &help,
             &credits,  &messageBox, &messageDialog, &audioManager};
  }
  input.BeginFrame(renderer.ScreenHeight());
  for (platform::Component* component : order) component->Tick();
  for (platform::Component* component : order) component->LateTick();
}

void TestScene::Event(platform::GuiEventType type) {
  Event(type, input.PointerPosition(), [&] { gameplay.DrawGui(); });
}

// Keeps the host's sequence of layout, input and repaint. A press and a release queued together
// give Layout, MouseDown, MouseUp, Repaint.
void TestScene::GuiFrame() {
  input.BeginFrame(renderer.ScreenHeight());
  renderer.BeginFrame();
  Event(platform::GuiEventType::Layout);
  for (const platform::PointerEvent& e : input.FrameEvents()) Event(GuiTypeOf(e.type));
  Event(platform::GuiEventType::Repaint);
}

void TestScene::NewGame() {
  mainMenu.Hide();
  gameplay.Show(false, -1);
}

// New rungs go below all others, so they act on the order in which the heads leave the existing
// ones. From an empty board they lie at 108, 116 and so on, and fifty fit, the last at 500 with
// the strip ending at 501.
int TestScene::SolveBoard() {
  Columns& columns = Board();
  EXPECT_TRUE(Solvable(columns)) << "a head has no body of its own character";
  float y = LowestRung(columns);
  // Worked out before the first AddRung, since each added rung changes the routes.
  const std::vector<int> rungs = WinningRungs(columns);
  for (int c : rungs) {
    y += board::kRungGap;
    EXPECT_LT(y, board::kLineTop + board::kLineHeight) << "the column is full";
    AddRung(columns, c, y);
  }
  return static_cast<int>(rungs.size());
}

// The game must already be running. Otherwise no tick happens and the expectation passes at once.
void TestScene::RunHeads() {
  for (int frame = 0; frame < kMaxFrames && gameplay.gameState == GameState::RUNNING; ++frame) {
    Ticks();
  }
  EXPECT_NE(gameplay.gameState, GameState::RUNNING) << "the heads never all arrived";
}

void TestScene::WinLevel() {
  SolveBoard();
  GameplayTestPeer::PressPlay(gameplay);
  RunHeads();
  EXPECT_EQ(gameplay.gameState, GameState::VICTORY);
}

void TestScene::LoseLevel() {
  GameplayTestPeer::PressPlay(gameplay);
  RunHeads();
  EXPECT_EQ(gameplay.gameState, GameState::LOSE);
}

void TestScene::CloseVictoryMessage() {
  // Hiding only records the answer; the tick afterwards lets the other components act on it.
  messageBox.Hide();
  Ticks();
}

void TestScene::Answer(int button) {
  messageDialog.Hide(button);
  Ticks();
}

// Call before Start. Heads are 0, 1, 0, 1 and bodies 1, 0, 1, 0: each character has two of both,
// and no head stands above a body of its own.
void TestScene::SeedSavedGame(int level, int selectedPackage) {
  memoryStore.SetInt("savedLevel", level);
  memoryStore.SetInt("selectedPackage", selectedPackage);
  for (int c = 0; c < 4; ++c) {
    memoryStore.SetInt(std::to_string(c) + "Head", c % 2);
    memoryStore.SetInt(std::to_string(c) + "Body", (c + 1) % 2);
  }
}

std::vector<int32_t> TestScene::BoardHeads() const {
  std::vector<int32_t> result;
  for (const auto& column : gameplay.lineDrawnHeader) result.push_back(column.head.character);
  return result;
}

std::vector<int32_t> TestScene::BoardBodies() const {
  std::vector<int32_t> result;
  for (const auto& column : gameplay.lineDrawnHeader) result.push_back(column.body.character);
  return result;
}

std::vector<int> TestScene::EffectsSince(std::size_t mark) const {
  std::vector<int> clips;
  for (const std::string& line : TraceSince(mark)) {
    // "effect " has seven characters, so "effect 3" gives 3. Comparing rfind from position 0 with
    // 0 tests for a prefix.
    if (line.rfind("effect ", 0) == 0) clips.push_back(std::stoi(line.substr(7)));
  }
  return clips;
}

std::vector<std::string> TestScene::MusicSince(std::size_t mark) const {
  std::vector<std::string> music;
  for (const std::string& line : TraceSince(mark)) {
    if (line.rfind("music", 0) == 0) music.push_back(line);
  }
  return music;
}

bool TestScene::QuitSince(std::size_t mark) const {
  const std::vector<std::string> lines = TraceSince(mark);
  return std::find(lines.begin(), lines.end(), "quit") != lines.end();
}

std::vector<std::string> TestScene::Texts() const {
  std::vector<std::string> texts;
  for (const platform::DrawnText& drawn : gui.LastRepaintTexts()) texts.push_back(drawn.text);
  return texts;
}

bool TestScene::Shows(const std::string& text) const {
  const std::vector<std::string> texts = Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// When a text was drawn more than once, the first draw decides.
std::string TestScene::StyleOf(const std::string& text) const {
  for (const platform::DrawnText& drawn : gui.LastRepaintTexts()) {
    if (drawn.text == text) return drawn.style;
  }
  return "";
}

std::vector<platform::RecordedDraw> TestScene::DrawsOf(const platform::TexturePtr& texture) const {
  std::vector<platform::RecordedDraw> draws;
  for (const platform::RecordedDraw& draw : renderer.Draws()) {
    if (draw.kind == platform::RecordedDraw::Kind::Texture && draw.texture == texture.get()) {
      draws.push_back(draw);
    }
  }
  return draws;
}

}  // namespace test_support
