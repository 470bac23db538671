// No picture of the shipped scene is drawn with its proportions changed, on any screen the game
// is made for: every screen is walked through, and every draw of a picture that the recording
// renderer sees is compared with the picture's own size (read from the PNG file).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/scene_loader.h"
#include "menus/main_menu.h"
#include "platform/dummy/dummy_device.h"
#include "platform/dummy/memory_store.h"
#include "platform/dummy/silent_audio.h"
#include "platform/gui/gui.h"
#include "platform/gui/style.h"
#include "platform/touch_tracker.h"
#include "support/recording_renderer.h"

namespace {

// Screens of phones, tablets and computers held sideways.
const std::vector<std::pair<int, int>> kScreens = {
    {480, 320},   {800, 480},   {854, 480},   {960, 540},   {1024, 768},
    {1280, 720},  {1280, 800},  {1440, 720},  {1920, 1080}, {2048, 1536},
    {2340, 1080}, {2400, 1080}, {2560, 1440}, {3200, 1440}};

// The largest factor by which a drawn aspect may differ from the source's, in either direction:
// from 1/1.03, about 0.971, up to 1.03. It leaves room for small differences such as those from
// rounding.
constexpr float kMostChange = 1.03f;
// Looked for anywhere in a picture's path, so it selects by folder and by the beginning of the
// file name.
constexpr const char* kIconInLeftSlice = "/pictures/badge_";

// The width and height in a PNG file's header; nullopt when it is not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& path) {
  // A PNG begins with an 8-byte signature, then the header chunk's length and type at 8 and 12,
  // its width at 16 and its height at 20. The first 24 bytes are thus enough, and no pixel is
  // decoded.
  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  // A file that cannot be opened and one shorter than 24 bytes both end here.
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (header[i] != signature[i]) return std::nullopt;
  }
  // PNG numbers are stored with the highest byte first: 0, 0, 4, 0 gives 4 * 256 = 1024. Widening
  // to an unsigned type before the shift keeps a high first byte out of the sign bit.
  const auto word = [&](int at) {
    return static_cast<int>((std::uint32_t{header[at]} << 24) |
                            (std::uint32_t{header[at + 1]} << 16) |
                            (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]});
  };
  return std::make_pair(word(16), word(20));
}

// A picture that knows only its size and its file.
class SizedPicture : public platform::Texture {
 public:
  SizedPicture(int width, int height, std::string name)
      : width_(width), height_(height), name_(std::move(name)) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  platform::PixelFormat Format() const override { return platform::PixelFormat::RGBA8; }
  // Pixel writes are dropped and reads give a default colour, so nothing in these tests may depend
  // on a picture's content.
  void SetPixel(int, int, ColorRGBA) override {}
  ColorRGBA GetPixel(int, int) const override { return {}; }
  void SetWrapMode(platform::WrapMode) override {}
  void SetFilterMode(platform::FilterMode) override {}
  void Apply() override {}
  void ReadScreen(const RectF&, int, int) override {}
  const std::string& Name() const { return name_; }

 private:
  int width_;
  int height_;
  std::string name_;
};

// The recording renderer, with pictures of their real sizes.
class SizedRecordingRenderer : public platform::RecordingRenderer {
 public:
  using RecordingRenderer::RecordingRenderer;
  // Only the header is read, which keeps loading the assets cheap for every screen size. The
  // caller may pass a null error pointer.
  platform::TexturePtr LoadTexture(const std::string& path, std::string* error) override {
    const std::optional<std::pair<int, int>> size = PngSize(path);
    if (!size) {
      if (error) *error = path + ": not a PNG file";
      return nullptr;
    }
    auto picture = std::make_shared<SizedPicture>(size->first, size->second, path);
    // The key is the address as a plain Texture, the form in which a recorded draw carries it; the
    // value keeps the derived type, so Loaded needs no cast. The map does not own the pictures.
    pictures_[picture.get()] = picture.get();
    return picture;
  }
  // Gives nullptr for a texture that did not come through LoadTexture, which is how a check tells
  // picture files from textures made at run time.
  const SizedPicture* Loaded(const platform::Texture* texture) const {
    auto it = pictures_.find(texture);
    return it == pictures_.end() ? nullptr : it->second;
  }

 private:
  std::map<const platform::Texture*, const SizedPicture*> pictures_;
};

// The shipped game on one screen, with an empty store, driven by taps.
class Game {
 public:
  Game(int width, int height) : renderer(width, height), gui(renderer) {
    platform::DummyDevice::Config config;
    config.width = width;
    config.height = height;
    device = std::make_unique<platform::DummyDevice>(config, nullptr);
    // Kept before the game starts, so that the destructor can put back whatever services were
    // installed earlier.
    previous_ = platform::Installed();
    platform::Services services;
    services.renderer = &renderer;
    services.gui = &gui;
    services.input = &input;
    services.audio = &audio;
    services.store = &store;
    services.device = device.get();
    const std::string assets = std::string(RUNGS_TEST_SOURCE_DIR) + "/assets";
    // The services and the store callback point at members of this object, so a Game must stay at
    // one address while its session lives. When the start fails, session is null and error says
    // why.
    session = app::GameSession::Start(
        services, {assets + "/scene.json", assets, app::kSystemFontDir}, [&] { return &store; },
        &error);
  }
  ~Game() {
    // The session has to go while its own services are still installed; only then are the earlier
    // ones put back.
    session.reset();
    platform::Install(previous_);
  }

  // The touch tracker opens its frame before the game runs, so pointer calls made between two
  // calls of Frame belong to the next one.
  void Frame() {
    input.BeginFrame(renderer.ScreenHeight());
    session->Host().RunFrame();
  }
  // A function that returns a value cannot use a fatal assertion, so an unknown path records a
  // failure and gives a default point. A rectangle at 336, 192 of 288 x 64 gives 480, 224.
  Vec2 Centre(const std::string& path) const {
    const app::RectangleRegistry& rectangles = session->GetScene().rectangles;
    const app::RectangleRegistry::Entry* entry = rectangles.Find(path);
    EXPECT_NE(entry, nullptr) << path;
    if (!entry) return {};
    const RectF r = rectangles.ScreenRect(*entry);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  void Tap(const std::string& path) { TapAt(Centre(path)); }
  // Press and release fall in separate frames, as with a real finger. The extra frame at the end
  // means a check after the tap sees a frame that began with the tap already handled.
  void TapAt(Vec2 point) {
    input.PointerDown(point);
    Frame();
    input.PointerUp(point);
    Frame();
    Frame();
  }

  // The order of these members matters: gui is built from renderer, and session is declared after
  // the services it uses.
  SizedRecordingRenderer renderer;
  platform::Gui gui;
  platform::TouchTracker input;
  platform::SilentAudio audio{nullptr};
  platform::MemoryStore store;
  std::unique_ptr<platform::DummyDevice> device;
  std::unique_ptr<app::GameSession> session;
  std::string error;

 private:
  platform::Services previous_;
};

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Starts a fresh game for each test and screen size, so no test sees progress left by another.
// sliced_ holds plain pointers to textures owned by the skin of game_ and is valid only as long as
// that game.
class PictureAspectTest : public testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    game_ = std::make_unique<Game>(GetParam().first, GetParam().second);
    // A fatal failure in SetUp keeps the test body from running, so the bodies use the session
    // without checking it.
    ASSERT_TRUE(game_->session) << game_->error;
    for (const platform::Style& style : game_->session->GetScene().skin->customStyles) {
      AddSliced(style);
    }
    const platform::Skin& skin = *game_->session->GetScene().skin;
    // The built-in styles are not part of customStyles and have to be added separately.
    for (const platform::Style* style : {&skin.button, &skin.box, &skin.label}) AddSliced(*style);
    // Draws the main menu once, so a test can inspect it before any tap.
    game_->Frame();
  }

  // Pictures drawn in nine slices: their edge and middle slices stretch along one axis by
  // design (the pictures are even along it, which tools/assetgen's checks hold them to).
  void AddSliced(const platform::Style& style) {
    // With no border on any side the picture is not cut into slices, and its draws stay under the
    // full check.
    const platform::RectOffset& b = style.border;
    if (b.left + b.right + b.top + b.bottom == 0) return;
    for (const platform::StyleState* s : {&style.normal, &style.hover, &style.active}) {
      if (s->background) sliced_.push_back(s->background.get());
    }
  }
  // Compares addresses, so a texture counts as sliced wherever it is drawn, even by a style
  // without a border.
  bool Sliced(const platform::Texture* t) const {
    for (const platform::Texture* s : sliced_) {
      if (s == t) return true;
    }
    return false;
  }

  // Every picture drawn in the last frame keeps its proportions, `what` naming the screen.
  void ExpectUndistorted(const std::string& what) {
    // Counts the draws really compared, because a frame in which all of them were skipped would
    // otherwise pass.
    int checked = 0;
    for (const platform::RecordedDraw& draw : game_->renderer.Draws()) {
      if (draw.kind != platform::RecordedDraw::Kind::Texture) continue;
      const SizedPicture* picture = game_->renderer.Loaded(draw.texture);
      // Pictures the game makes (the board's capture) and one-pixel fills have no shape.
      if (!picture || (picture->Width() == 1 && picture->Height() == 1)) continue;
      const float eps = 1e-4f;
      // A mirrored draw has a negative width or height in its uv; sorting the ends makes 1 to 0
      // the same range as 0 to 1.
      const float u0 = std::fmin(draw.uv.x, draw.uv.xMax());
      const float u1 = std::fmax(draw.uv.x, draw.uv.xMax());
      const float v0 = std::fmin(draw.uv.y, draw.uv.yMax());
      const float v1 = std::fmax(draw.uv.y, draw.uv.yMax());
      // Tells which edges of the source picture this piece reaches, with a little slack for
      // rounding.
      const bool left = u0 <= eps, right = u1 >= 1.0f - eps;
      // Which end of v is called top makes no difference, as the corner test only asks whether
      // exactly one of the two is reached.
      const bool top = v0 <= eps, bottom = v1 >= 1.0f - eps;
      const bool corner = (left != right) && (top != bottom);
      // A badge's icon lies in its left slice, which must keep its shape as a corner does.
      const bool icon =
          left && !right && picture->Name().find(kIconInLeftSlice) != std::string::npos;
      // A piece with u and v both from 0 to 0.25 is a corner and is checked. One with u from 0.25
      // to 0.75 is an edge or the middle and is skipped, as is a sliced texture drawn whole, which
      // reaches both sides.
      if (Sliced(draw.texture) && !corner && !icon) continue;
      // The size in source pixels of the part shown, so a cropped picture is compared with its
      // crop and not with the full file.
      const float sourceW = (u1 - u0) * static_cast<float>(picture->Width());
      const float sourceH = (v1 - v0) * static_cast<float>(picture->Height());
      const Affine& m = draw.transform;
      // The dest's width runs along (a, b) and its height along (c, d) after the transform. Taking
      // lengths gives the size on screen even when rotated: with a = 0 and b = 1, a width of 100
      // still measures 100.
      const float drawnW = Length(m.a * draw.dest.width, m.b * draw.dest.width);
      const float drawnH = Length(m.c * draw.dest.height, m.d * draw.dest.height);
      // Written as a negated test so that a NaN is skipped along with zero and negative sizes,
      // before the divisions below.
      if (!(sourceW > 0.0f && sourceH > 0.0f && drawnW > 0.0f && drawnH > 0.0f)) continue;
      // A 200 x 100 source drawn at 105 x 50 gives 2.1 / 2 = 1.05, too wide; drawn at 100 x 50 it
      // gives exactly 1.
      const float change = (drawnW / drawnH) / (sourceW / sourceH);
      ++checked;
      EXPECT_TRUE(change <= kMostChange && change >= 1.0f / kMostChange)
          << what << ": " << picture->Name() << " (" << sourceW << " x " << sourceH
          << " of it) drawn " << drawnW << " x " << drawnH << ", its aspect times " << change;
    }
    EXPECT_GT(checked, 0) << what << ": no picture drawn";
  }

  std::unique_ptr<Game> game_;
  std::vector<const platform::Texture*> sliced_;
};

// One continuous walk: each tap starts from the screen the previous one left, so moving or
// removing a step changes what the later checks look at.
TEST_P(PictureAspectTest, MenusShopOptionsAndHelp) {
  Game& g = *game_;
  ExpectUndistorted("main menu");
  g.Tap("help.helpButton");
  ExpectUndistorted("help on the main menu");
  g.Tap("help.closeButton");
  g.Tap("mainMenu.packageButton");
  // Taken from the scene, so an added package is covered without a change here. The purchase below
  // uses index 1 and needs at least two packages.
  const std::size_t packages = g.session->GetScene().packageMenu->package.size();
  for (std::size_t i = 0; i < packages; ++i) {
    g.Tap("packageMenu.package[" + std::to_string(i) + "].button");
    ExpectUndistorted("shop, package " + std::to_string(i + 1));
  }
  // The loop ends with the last package chosen, so the one to buy is selected again.
  g.Tap("packageMenu.package[1].button");
  g.Tap("packageMenu.buyButton");
  ExpectUndistorted("buy question");
  g.Tap("messageDialog.button[1]");
  g.Tap("gameplay.menuButton");
  g.Tap("mainMenu.optionsButton");
  ExpectUndistorted("options");
}

// Plays one game in order: drag a rung, drop it, start the run and wait. The pictures are checked
// at each stage because different ones are on screen.
TEST_P(PictureAspectTest, GameScreenFromTheFirstFrameToTheEnd) {
  Game& g = *game_;
  g.Tap("mainMenu.newGameButton");
  ExpectUndistorted("game screen, first frame");
  g.Frame();
  ExpectUndistorted("game screen");
  // A rung dragged from the first column to the second, and held.
  const Vec2 from = g.Centre("gameplay.lineDrawnHeader[0].line");
  // Both points are read before the pointer goes down, so the drag does not depend on anything
  // that moves during it.
  const Vec2 to = g.Centre("gameplay.lineDrawnHeader[1].line");
  g.input.PointerDown(from);
  g.Frame();
  // The move comes in a frame after the press, and the check below runs with the pointer still
  // down, so the rung is seen in its dragged state.
  g.input.PointerMove({to.x, to.y + 20.0f});
  g.Frame();
  ExpectUndistorted("a rung dragged");
  // Released exactly where the last move ended, so the drop adds no movement of its own.
  g.input.PointerUp({to.x, to.y + 20.0f});
  g.Frame();
  g.Frame();
  ExpectUndistorted("a rung placed");
  g.Tap("gameplay.playButton");
  for (int i = 0; i < 30; ++i) g.Frame();
  ExpectUndistorted("the heads running");
  // The waits count frames, not seconds: 30 and then 1200 more, 1230 in all. Only the final frame
  // of each wait is inspected.
  for (int i = 0; i < 1200; ++i) g.Frame();
  ExpectUndistorted("the level over");
}

// The lowest point of the menu background's hill, in parts of its height.
constexpr float kLowestCrest = 0.872f;

bool Within(const RectF& inner, const RectF& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

// The characters and ladders on the main menu, as drawn (fitted in their boxes), keep clear
// of the buttons and of the help button, and stand in the grass: the background is cropped
// differently on every shape.
TEST_P(PictureAspectTest, MenuCharactersStandClearOfTheButtons) {
  Game& g = *game_;
  const MainMenu& menu = *g.session->GetScene().mainMenu;
  ASSERT_FALSE(menu.decor.empty());
  const app::RectangleRegistry& rectangles = g.session->GetScene().rectangles;
  std::vector<std::pair<std::string, RectF>> controls;
  for (const char* path :
       {"mainMenu.newGameButton", "mainMenu.resumeButton", "mainMenu.packageButton",
        "mainMenu.optionsButton", "mainMenu.creditsButton", "help.helpButton",
        "credits.creditLabel", "credits.recordLabel"}) {
    controls.emplace_back(path, rectangles.ScreenRect(*rectangles.Find(path)));
  }
  const float height =
      static_cast<float>(rectangles.ScreenRect(*rectangles.Find("mainMenu.background")).height);
  for (const MainMenu::Decor& d : menu.decor) {
    int drawn = 0;
    const RectF box = d.position.Get();
    for (const platform::RecordedDraw& draw : g.renderer.Draws()) {
      // One picture may stand in several places; this one's is inside its box.
      if (draw.texture != d.picture.get() || !Within(draw.dest, box)) continue;
      ++drawn;
      const RectF& r = draw.dest;
      // The background is never cropped in height, so the hill's crest, which rises and falls
      // from 81 % to 87 % of it, lies there on every shape: a picture standing higher floats.
      EXPECT_GE(r.yMax(), kLowestCrest * height)
          << "a menu picture at (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height
          << ") stands above the grass";
      for (const auto& [path, c] : controls) {
        const bool apart = r.xMax() <= c.x || c.xMax() <= r.x || r.yMax() <= c.y || c.yMax() <= r.y;
        EXPECT_TRUE(apart) << "a menu picture at (" << r.x << ", " << r.y << ", " << r.width
                           << " x " << r.height << ") covers " << path;
      }
    }
    EXPECT_EQ(drawn, 1);
  }
}

// Kept as a test of its own, so the menu button is tapped in a game that has just begun.
TEST_P(PictureAspectTest, PauseQuestion) {
  Game& g = *game_;
  g.Tap("mainMenu.newGameButton");
  g.Tap("gameplay.menuButton");
  ExpectUndistorted("pause question");
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names; 960x540
// fits, and no size is listed twice.
std::string ScreenName(const testing::TestParamInfo<std::pair<int, int>>& info) {
  return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

// The 14 screens times the four tests above make 56 runs, each with its own Game.
INSTANTIATE_TEST_SUITE_P(Screens, PictureAspectTest, testing::ValuesIn(kScreens), ScreenName);

}  // namespace
