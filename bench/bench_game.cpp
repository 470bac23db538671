/*
 * Builds a complete game on either a window or an in-memory screen and lets a benchmark step it
 * frame by frame. Opening goes backend, then store, then session, and a failure at any stage
 * returns null with the half-built game destroyed. Pointer calls only hand a point to the
 * backend's touch tracker; the game acts on it when a frame is next run, which is why the named
 * presses and releases each run one.
 */
#include "bench_game.h"

#include <utility>

#include "app/game_fonts.h"
#include "platform/dummy/memory_store.h"
#include "platform/sqlite/open_store.h"

namespace bench {

namespace {

// The fonts are looked up as the program looks them up, so that a start-up timed here pays
// for the same fontconfig lookup.
app::SceneSources Sources() {
  const std::string assets = RUNGS_SOURCE_ASSETS;
  const platform::FoundFontFolder fonts = app::FindGameFonts();
  return {assets + "/scene.json", assets,
          fonts.folder.empty() ? std::string(app::kSystemFontDir) : fonts.folder};
}

// A directory whose store would not persist counts as a failure here, not as a reason to carry on
// in memory; the store's own messages are joined to the error with "; ".
std::unique_ptr<platform::KeyValueStore> MakeStore(const std::string& dataDir, std::string* error) {
  if (dataDir.empty()) return std::make_unique<platform::MemoryStore>();
  platform::OpenedStore opened = platform::OpenStore(dataDir);
  if (!opened.persistent) {
    *error = dataDir + ": the store cannot be kept there";
    for (const std::string& message : opened.messages) *error += "; " + message;
    return nullptr;
  }
  // The move is needed because a member of a local is not moved implicitly on return, and a
  // unique_ptr cannot be copied.
  return std::move(opened.store);
}

}  // namespace

std::unique_ptr<BenchGame> BenchGame::Open(const Config& config, std::string* error) {
  std::unique_ptr<BenchGame> game(new BenchGame());
  platform::Services services;
  if (config.desktop) {
    platform::sdl::DesktopConfig desktop;
    desktop.width = config.width;
    desktop.height = config.height;
    desktop.seed = config.seed;
    game->desktop_ = platform::sdl::DesktopBackend::Open(desktop, error);
    if (!game->desktop_) return nullptr;
    services = game->desktop_->GetServices();
  } else {
    platform::sdl::HeadlessConfig headless;
    headless.width = config.width;
    headless.height = config.height;
    headless.seed = config.seed;
    headless.deltaTime = config.deltaTime;
    game->backend_ = platform::sdl::HeadlessBackend::Open(headless, error);
    if (!game->backend_) return nullptr;
    services = game->backend_->GetServices();
  }
  game->width_ = game->Renderer().ScreenWidth();
  game->height_ = game->Renderer().ScreenHeight();
  game->store_ = MakeStore(config.dataDir, error);
  if (!game->store_) return nullptr;
  platform::KeyValueStore* store = game->store_.get();
  game->services_ = services;
  // This copy, with the store filled in, is what Activate installs; the session gets its store
  // through the callback below.
  game->services_.store = store;
  game->session_ = app::GameSession::Start(
      services, Sources(), [store] { return store; }, error);
  if (!game->session_) return nullptr;
  return game;
}

BenchGame::~BenchGame() {
  // The components go before the services they draw with.
  session_.reset();
  // The store outlives the session too: it is a member not reset here, so it goes after this body.
  backend_.reset();
  desktop_.reset();
}

void BenchGame::Activate() {
  platform::Install(services_);
}

void BenchGame::Frame() {
  if (desktop_) {
    desktop_->RunFrame(session_->Host());
  } else {
    backend_->RunFrame(session_->Host());
  }
}

void BenchGame::WaitForDisplay() {
  if (desktop_) desktop_->WaitForNextFrame();
}

void BenchGame::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void BenchGame::Down(Vec2 point) {
  Input().PointerDown(point);
}

void BenchGame::Move(Vec2 point) {
  Input().PointerMove(point);
}

void BenchGame::Up(Vec2 point) {
  Input().PointerUp(point);
}

std::optional<Vec2> BenchGame::Centre(const std::string& path) const {
  const app::RectangleRegistry& rectangles = Scene().rectangles;
  const app::RectangleRegistry::Entry* entry = rectangles.Find(path);
  if (entry == nullptr) return std::nullopt;
  // The centre the game itself uses: the corner plus the integer half of the size.
  const RectF screen = rectangles.ScreenRect(*entry);
  // With a corner at x = 10 and a width of 101, the integer half is 50 and the point lies at x =
  // 60.
  return Vec2{screen.x + static_cast<float>(entry->rectangle->realWidth / 2),
              screen.y + static_cast<float>(entry->rectangle->realHeight / 2)};
}

bool BenchGame::Press(const std::string& path) {
  const std::optional<Vec2> centre = Centre(path);
  if (!centre) return false;
  Down(*centre);
  Frame();
  return true;
}

bool BenchGame::Release(const std::string& path) {
  // Looked up afresh, since the frame run by the press may have moved the rectangle or removed it.
  const std::optional<Vec2> centre = Centre(path);
  if (!centre) return false;
  Up(*centre);
  Frame();
  return true;
}

bool BenchGame::Tap(const std::string& path) {
  // When the press finds no rectangle the release is skipped, so no frame runs at all.
  return Press(path) && Release(path);
}

}  // namespace bench
