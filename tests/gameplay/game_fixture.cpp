/*
 * Builds a playable game without a window and drives it for the tests. The constructor installs a
 * seeded device and fills in the assets and the pointers between components; Start then runs the
 * Init hooks, after which Frame passes time and GuiFrame passes events. The free functions work on
 * a bare board: Routes works out from the rungs where the heads go, while Descend really moves
 * them, so a test can hold one against the other. SolveBoard builds on Routes, and WinLevel and
 * LoseLevel lead from PLAY to the verdict through Frame.
 */
#include "game_fixture.h"

#include <algorithm>
#include <numeric>

namespace game_test {

namespace {

constexpr float kFrameTime = 0.05f;
// At 0.05 s per frame this is 100 s of game time. The cap turns a stuck head into a failed check
// instead of an endless loop.
constexpr int kMaxFrames = 2000;

bool Above(const GameplayClass::LineDrawn& a, const GameplayClass::LineDrawn& b) {
  return a.lineIni.y < b.lineIni.y;
}

float LowestRung(const Columns& columns) {
  // A board without rungs answers the top of the strips, 100, so the first rung of SolveBoard then
  // lies at 108. Larger y is lower on the screen.
  float lowest = static_cast<float>(kLineTop);
  for (const GameplayClass::LineDrawnHeader& column : columns) {
    for (const GameplayClass::LineDrawn& end : column.lineDrawn) {
      lowest = std::max(lowest, end.lineIni.y);
    }
  }
  return lowest;
}

// For each head, a column whose body has the head's character, no column taken
// twice.
std::vector<int32_t> Destinations(const Columns& columns) {
  std::vector<int32_t> destination(columns.size(), -1);
  std::vector<bool> taken(columns.size(), false);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (std::size_t j = 0; j < columns.size(); ++j) {
      // Heads choose from left to right and take the first free body, so two heads with the same
      // character get different columns.
      if (!taken[j] && columns[j].body.character == columns[i].head.character) {
        destination[i] = static_cast<int32_t>(j);
        taken[j] = true;
        break;
      }
    }
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function with a result. A head without a body keeps -1.
    EXPECT_GE(destination[i], 0) << "no body left for the head of column " << i;
  }
  return destination;
}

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

platform::TexturePtr Picture(platform::RecordingRenderer& renderer) {
  return renderer.CreateTexture(1, 1, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
}

}  // namespace

GUIClass::Rectangle PixelRect(int left, int top, int width, int height) {
  GUIClass::Rectangle rect;
  rect.left = static_cast<float>(left);
  rect.top = static_cast<float>(top);
  rect.width = static_cast<float>(width);
  rect.height = static_cast<float>(height);
  return rect;
}

Columns MakeBoard() {
  Columns columns(kColumnCount);
  for (int c = 0; c < kColumnCount; ++c) {
    const int centre = ColumnCentre(c);
    columns[c].line = PixelRect(centre - 10, kLineTop, 20, kLineHeight);
    // Top 20 plus half of 60 puts the centre at 50, the kHomeCentreY from which Routes starts; the
    // two must change together.
    columns[c].head.position = PixelRect(centre - 30, 20, 60, 60);
    columns[c].body.position = PixelRect(centre - 30, kBodyTop, 60, 80);
    columns[c].Start(kWidth, kHeight);
  }
  return columns;
}

std::vector<int32_t> Routes(const Columns& columns) {
  std::size_t ends = 0;
  for (const GameplayClass::LineDrawnHeader& column : columns) ends += column.lineDrawn.size();
  std::vector<int32_t> routes;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    int32_t at = static_cast<int32_t>(i);
    float y = kHomeCentreY;
    // A slanted rung can lead upwards, so y alone does not prove that the walk ends. The bound
    // allows one crossing per stored end and a last look that finds nothing.
    for (std::size_t step = 0; step <= ends; ++step) {
      const auto& list = columns[static_cast<std::size_t>(at)].lineDrawn;
      // The first match is the nearest end below because the lists are sorted. With one level rung
      // between columns 0 and 1 at 200, head 0 crosses, skips the mirror at 200 and ends on 1,
      // while head 1 ends on 0.
      auto next = std::find_if(list.begin(), list.end(),
                               [&](const GameplayClass::LineDrawn& e) { return e.lineIni.y > y; });
      if (next == list.end()) break;
      y = next->lineEnd.y;
      // The outer columns must hold no end that points past them, since `at` indexes the board in
      // the next step.
      at += next->left ? 1 : -1;
    }
    routes.push_back(at);
  }
  return routes;
}

void AddRung(Columns& columns, int c, float onLeft, float onRight) {
  const Vec2 left{static_cast<float>(ColumnCentre(c)), onLeft};
  const Vec2 right{static_cast<float>(ColumnCentre(c + 1)), onRight};
  columns[c].lineDrawn.emplace_back(left, right, true);
  columns[c + 1].lineDrawn.emplace_back(right, left, false);
  // Both lists are sorted again because Routes relies on the first match. The stable sort keeps
  // ends of equal height in the order in which they were added.
  for (int k : {c, c + 1}) {
    std::stable_sort(columns[k].lineDrawn.begin(), columns[k].lineDrawn.end(), Above);
  }
}

std::vector<int32_t> Descend(Columns& columns, float speed) {
  for (GameplayClass::LineDrawnHeader& column : columns) column.head.Play(columns, speed, 0.0f);
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    bool moving = false;
    for (GameplayClass::LineDrawnHeader& column : columns) {
      // The compound assignment runs Update for every head. A short-circuiting || would leave the
      // later heads standing while an earlier one moves.
      moving |= column.head.Update(columns, 0.0f) == HeadState::NORMAL;
    }
    if (!moving) break;
  }
  std::vector<int32_t> lines;
  for (const GameplayClass::LineDrawnHeader& column : columns) {
    EXPECT_NE(column.head.state, HeadState::NORMAL) << "a head never arrived";
    lines.push_back(column.head.line);
  }
  return lines;
}

Game::Game(std::uint32_t seed) : HeadlessPlatform(kWidth, kHeight) {
  Reseed(seed);
  FillAssets();
}

void Game::Reseed(std::uint32_t seed) {
  platform::DummyDevice::Config config;
  config.width = kWidth;
  config.height = kHeight;
  config.deltaTime = kFrameTime;
  config.seed = seed;
  config.language = platform::SystemLanguage::English;
  // The assignment destroys the former device together with its queued answers, so the new one
  // must be installed right after. The trace belongs to the game and runs on.
  device = std::make_unique<RecordingDevice>(config, &trace);
  InstallWith(*device);
}

void Game::FillAssets() {
  skin.font = platform::RecordingRenderer::MakeFont("text", 10);
  for (int i = 0; i < 7; ++i) {
    audioManager.audioClip.push_back(
        std::make_shared<platform::SilentClip>("clip" + std::to_string(i), i));
  }

  gameplay.character.resize(kCharacters);
  for (int p = 0; p < kPackages; ++p) {
    Package package;
    package.price = 100 * p;
    // Package p holds the characters 4p to 4p + 3: package 4 has 16 to 19, which uses up the 20 of
    // kCharacters. A change to one of these counts has to keep the indices in range.
    for (int k = 0; k < 4; ++k) package.character.push_back(4 * p + k);
    packageMenu.package.push_back(package);
  }
  packageMenu.character.resize(4);

  gameplay.backgroundRect.sizeMode = GUIClass::ModeType::PERCENT;
  gameplay.backgroundRect.width = 100.0f;
  gameplay.backgroundRect.height = 100.0f;
  gameplay.lineDrawnHeader = MakeBoard();
  gameplay.lineWidth = 3;
  gameplay.speed = 1500.0f;
  gameplay.headOffset = 0.25f;
  for (int i = 0; i < 3; ++i) gameplay.backgroundImage.push_back(Picture(renderer));
  gameplay.lineTexture = Picture(renderer);
  gameplay.lineHeaderTexture = Picture(renderer);

  messageDialog.button.resize(2);
  messageBox.guiSkin = &skin;
  messageDialog.guiSkin = &skin;
  help.backgroundImage = Picture(renderer);

  // From here on components hold the addresses of sibling members, so a Game has to stay where it
  // was built.
  mainMenu.audioManager = &audioManager;
  mainMenu.gameplay = &gameplay;
  mainMenu.packageMenu = &packageMenu;
  mainMenu.optionsMenu = &optionsMenu;
  mainMenu.help = &help;
  mainMenu.credits = &credits;
  mainMenu.messageBox = &messageBox;
  mainMenu.messageDialog = &messageDialog;
  mainMenu.guiSkin = &skin;
  mainMenu.backgroundImage = {Picture(renderer), Picture(renderer)};
  gameplay.mainMenu = &mainMenu;
  packageMenu.mainMenu = &mainMenu;
  optionsMenu.mainMenu = &mainMenu;
  help.mainMenu = &mainMenu;
  credits.mainMenu = &mainMenu;
}

void Game::Start() {
  for (platform::Component* component :
       std::vector<platform::Component*>{&gameplay, &packageMenu, &optionsMenu, &help, &credits,
                                         &messageBox, &messageDialog, &audioManager}) {
    component->Init();
  }
  mainMenu.Init();
}

void Game::Frame(std::vector<platform::Component*> order) {
  // A given order replaces the whole list: components it leaves out get neither Tick nor LateTick
  // in this frame.
  if (order.empty()) {
    order = {&mainMenu, &gameplay,   &packageMenu,   &optionsMenu, &help,
             &credits,  &messageBox, &messageDialog, &audioManager};
  }
  input.BeginFrame(kHeight);
  for (platform::Component* component : order) component->Tick();
  for (platform::Component* component : order) component->LateTick();
}

void Game::Event(platform::GuiEventType type) {
  gui.BeginEvent(type, input.PointerPosition());
  gameplay.DrawGui();
  gui.EndEvent();
}

void Game::GuiFrame() {
  // Begins an input frame of its own, as Frame does, and runs no Tick, so whatever changes in Tick
  // needs a Frame besides.
  input.BeginFrame(kHeight);
  renderer.BeginFrame();
  Event(platform::GuiEventType::Layout);
  for (const platform::PointerEvent& e : input.FrameEvents()) Event(GuiTypeOf(e.type));
  Event(platform::GuiEventType::Repaint);
}

void Game::NewGame() {
  mainMenu.Hide();
  gameplay.Show(false, -1);
}

int Game::SolveBoard() {
  Columns& columns = Board();
  const std::vector<int32_t> routes = Routes(columns);
  const std::vector<int32_t> destination = Destinations(columns);
  // onColumn[c]: the head that the rungs on the board bring to column c.
  std::vector<int32_t> onColumn(columns.size());
  for (std::size_t i = 0; i < routes.size(); ++i) {
    // Turns routes around, from head to column into column to head. This needs one head per
    // column; a column missing from routes would keep the initial 0.
    onColumn[static_cast<std::size_t>(routes[i])] = static_cast<int32_t>(i);
  }
  // Bubble sort by destination: every swap of neighbours is one rung, each
  // below the last.
  float y = LowestRung(columns);
  int added = 0;
  for (std::size_t pass = 0; pass < columns.size(); ++pass) {
    for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
      // A rung is added only for neighbours in the wrong order. On a board without rungs,
      // destinations 1, 0, 2, 3 take one rung at 108 between columns 0 and 1; destinations 3, 2,
      // 1, 0 take six, down to 148.
      if (destination[onColumn[c]] <= destination[onColumn[c + 1]]) continue;
      // The descent takes ends strictly below the head, so a second rung at the same height would
      // be skipped. Lowering y before each rung makes the heads meet the swaps in the order in
      // which they are made here.
      y += kRungGap;
      EXPECT_LT(y, kLineTop + kLineHeight) << "the column is full";
      AddRung(columns, static_cast<int>(c), y);
      std::swap(onColumn[c], onColumn[c + 1]);
      ++added;
    }
  }
  return added;
}

void Game::RunHeads() {
  // PLAY must have been pressed before: in a state other than RUNNING the loop ends at once, and
  // the check below passes without a frame.
  for (int frame = 0; frame < kMaxFrames && gameplay.gameState == GameState::RUNNING; ++frame) {
    Frame();
  }
  EXPECT_NE(gameplay.gameState, GameState::RUNNING) << "the heads never all arrived";
}

void Game::WinLevel() {
  // Comes before PLAY because Routes reckons from the home height, which the heads leave once they
  // run.
  SolveBoard();
  GameplayTestPeer::PressPlay(gameplay);
  RunHeads();
  EXPECT_EQ(gameplay.gameState, GameState::VICTORY);
}

void Game::LoseLevel() {
  GameplayTestPeer::PressPlay(gameplay);
  RunHeads();
  EXPECT_EQ(gameplay.gameState, GameState::LOSE);
}

void Game::CloseVictoryMessage() {
  messageBox.Hide();
  Frame();
}

void Game::Answer(int button) {
  messageDialog.Hide(button);
  Frame();
}

std::vector<int32_t> Game::BoardHeads() const {
  std::vector<int32_t> heads;
  // Lists heads by the column that owns them. One that has crossed still appears where it started;
  // head.line tells where it went.
  for (const auto& column : gameplay.lineDrawnHeader) heads.push_back(column.head.character);
  return heads;
}

std::vector<int32_t> Game::BoardBodies() const {
  std::vector<int32_t> bodies;
  for (const auto& column : gameplay.lineDrawnHeader) bodies.push_back(column.body.character);
  return bodies;
}

}  // namespace game_test
