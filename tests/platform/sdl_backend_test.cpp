/*
 * Runs whole frames through the headless and the desktop backend and checks the pixels,
 * screenshots, input, trace and error messages that come out. A Scene installs the backend's
 * services, builds a host with one probe component, and draws a red square with a button over it;
 * RunFrame then feeds waiting input to it and draws. Tests read the result back with
 * ReadScreenPixels or from a saved PNG. The backend must outlive the Scene, so it is opened first.
 * Drawing and window input count y from the top, touches from the bottom.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gui/gui.h"
#include "platform/host.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/sdl/headless_backend.h"
#include "platform/sdl/render/picture_file.h"
#include "platform/services.h"
#include "platform/trace.h"

namespace platform::sdl {
namespace {

constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A component whose hooks are the test's.
class Probe : public Component {
 public:
  std::function<void()> tick;
  std::function<void()> drawGui;
  void Tick() override {
    if (tick) tick();
  }
  void DrawGui() override {
    if (drawGui) drawGui();
  }
};

// A scene of one probe that paints a red square and a label, and counts the clicks of a
// button over the square.
struct Scene {
  explicit Scene(const Services& services)
      : host(*services.gui, *services.input, *services.renderer) {
    // The services go in before the free functions renderer() and gui() are used, here and in the
    // hook below.
    Install(services);
    probe = std::make_shared<Probe>();
    red = renderer().CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
    red->SetPixel(0, 0, {1, 0, 0, 1});
    red->Apply();
    std::string error;
    style.name = "label";
    style.font = renderer().LoadFont(kFontPath, 12, &error);
    style.normal.textColor = style.hover.textColor = {1, 1, 1, 1};
    // The hook holds this, so a Scene must stay where it was built. The button has no text and is
    // drawn after the square, which must still show red through it.
    probe->drawGui = [this] {
      gui().DrawTexture({10, 10, 20, 20}, *red);
      gui().Label({40, 10, 50, 20}, "Olá", style);
      if (gui().Button({10, 10, 20, 20}, "", style)) ++clicks;
    };
    host.Add(probe);
    host.InitAll();
  }
  // Takes the services away before the backend behind them is destroyed, so no free function is
  // left pointing into it.
  ~Scene() { Install({}); }

  Host host;
  std::shared_ptr<Probe> probe;
  TexturePtr red;
  Style style;
  int clicks = 0;
};

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rungs-backend-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Size and seed are fixed so that runs can be compared pixel by pixel. A gtest ASSERT cannot be
// used in a function that returns a value, so a failure is reported here and the caller must check
// for null before going on.
std::unique_ptr<HeadlessBackend> OpenHeadless(Trace* trace = nullptr) {
  HeadlessConfig config;
  config.width = 96;
  config.height = 64;
  config.seed = 7;
  config.trace = trace;
  std::string error;
  auto backend = HeadlessBackend::Open(config, &error);
  EXPECT_TRUE(backend) << error;
  return backend;
}

// Rows follow one another from the top without gaps: (20, 20) at width 96 is index 20 * 96 + 20 =
// 1940. The point must lie inside the picture.
std::uint32_t PixelAt(const std::vector<std::uint32_t>& pixels, int width, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
}

TEST(HeadlessBackendTest, GivesEveryServiceButTheStore) {
  auto backend = OpenHeadless();
  ASSERT_TRUE(backend);
  const Services services = backend->GetServices();
  EXPECT_NE(services.renderer, nullptr);
  EXPECT_NE(services.gui, nullptr);
  EXPECT_NE(services.input, nullptr);
  EXPECT_NE(services.audio, nullptr);
  EXPECT_NE(services.device, nullptr);
  EXPECT_EQ(services.store, nullptr);
  EXPECT_EQ(services.renderer->ScreenWidth(), 96);
  EXPECT_EQ(services.device->ScreenHeight(), 64);
  EXPECT_FLOAT_EQ(services.device->DeltaTime(), 1.0f / 60.0f);
}

TEST(HeadlessBackendTest, FramesAreDrawnAndScreenshotsHoldTheLastOne) {
  auto backend = OpenHeadless();
  ASSERT_TRUE(backend);
  Scene scene(backend->GetServices());
  backend->RunFrame(scene.host);
  const std::vector<std::uint32_t> pixels = backend->Renderer().ReadScreenPixels();
  // Pixels are 0xAARRGGBB: opaque red inside the square from 10 to 30, opaque black for the
  // cleared screen outside it.
  EXPECT_EQ(PixelAt(pixels, 96, 20, 20), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(pixels, 96, 5, 5), 0xFF000000u);

  TempDir dir;
  const std::string path = dir.Path() + "/frame.png";
  std::string error;
  ASSERT_TRUE(backend->Screenshot(path, &error)) << error;
  std::vector<std::uint8_t> file;
  std::string problem;
  const SurfacePtr argb = ReadPictureFile(path, &file, &problem);
  ASSERT_NE(argb, nullptr) << problem;
  ASSERT_EQ(argb->w, 96);
  ASSERT_EQ(argb->h, 64);
  std::vector<std::uint32_t> saved(96 * 64);
  for (int y = 0; y < 64; ++y) {
    // Copied row by row, since a surface's pitch may be longer than the 96 * 4 bytes of its
    // pixels.
    std::memcpy(&saved[static_cast<std::size_t>(y) * 96],
                static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch, 96 * 4);
  }
  EXPECT_EQ(saved, pixels);

  EXPECT_FALSE(backend->Screenshot(dir.Path() + "/no/such/dir/frame.png", &error));
  EXPECT_NE(error.find(dir.Path() + "/no/such/dir/frame.png: "), std::string::npos) << error;
}

// The pixels of a PNG file written by a screenshot, as ARGB rows.
std::vector<std::uint32_t> ReadShot(const std::string& path, int* width, int* height) {
  std::vector<std::uint8_t> file;
  std::string problem;
  const SurfacePtr argb = ReadPictureFile(path, &file, &problem);
  EXPECT_NE(argb, nullptr) << problem;
  // Width and height are left untouched here; the callers start them at 0, so their size checks
  // fail before an empty vector is indexed.
  if (!argb) return {};
  *width = argb->w;
  *height = argb->h;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w * argb->h));
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(y * argb->w)],
                static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  }
  return pixels;
}

// A window as a player would have it: the screen chosen for it (769x721 for 640x600), the
// screenshot the frame scaled into the window's pixels.
TEST(HeadlessBackendTest, AWindowGetsItsScreenAndScreenshotsShowTheWindow) {
  HeadlessConfig config;
  config.windowWidth = 640;
  config.windowHeight = 600;
  std::string error;
  auto backend = HeadlessBackend::Open(config, &error);
  ASSERT_TRUE(backend) << error;
  // The screen keeps the window's shape: 640 * 721 / 600 is 769.07, so 769 wide.
  EXPECT_EQ(backend->Device().ScreenWidth(), 769);
  EXPECT_EQ(backend->Device().ScreenHeight(), 721);
  EXPECT_EQ(backend->Renderer().ScreenHeight(), 721);
  Scene scene(backend->GetServices());
  backend->RunFrame(scene.host);
  TempDir dir;
  const std::string path = dir.Path() + "/window.png";
  ASSERT_TRUE(backend->Screenshot(path, &error)) << error;
  int width = 0, height = 0;
  const std::vector<std::uint32_t> shot = ReadShot(path, &width, &height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 600);
  // The red square of (10, 10) to (30, 30) on the screen, at 600/721 of it in the window.
  EXPECT_EQ(PixelAt(shot, width, 10, 10), 0xFFFF0000u);
  // The far edge at 30 falls on 30 * 600 / 721 = 24.97 in the window, so 23 is still red and 27 is
  // past it.
  EXPECT_EQ(PixelAt(shot, width, 23, 23), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(shot, width, 27, 27), 0xFF000000u);
  EXPECT_EQ(PixelAt(shot, width, 5, 5), 0xFF000000u);
}

TEST(HeadlessBackendTest, AWindowScreenshotOfAnotherShapeIsLetterboxed) {
  auto backend = OpenHeadless();
  ASSERT_TRUE(backend);
  Scene scene(backend->GetServices());
  backend->RunFrame(scene.host);
  TempDir dir;
  const std::string path = dir.Path() + "/square.png";
  std::string error;
  ASSERT_TRUE(backend->Renderer().SaveWindowScreenshot(path, 96, 96, &error)) << error;
  int width = 0, height = 0;
  const std::vector<std::uint32_t> shot = ReadShot(path, &width, &height);
  ASSERT_EQ(width, 96);
  ASSERT_EQ(height, 96);
  // The 96x64 frame 16 rows down, between black bars.
  EXPECT_EQ(PixelAt(shot, width, 20, 20), 0xFF000000u);
  // Row 36 of the shot is row 20 of the frame, inside the square; row 20 is frame row 4, above the
  // square, and row 90 is in the lower bar, which starts at 80.
  EXPECT_EQ(PixelAt(shot, width, 20, 36), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(shot, width, 20, 90), 0xFF000000u);
  // The frame itself is left as it was.
  EXPECT_EQ(PixelAt(backend->Renderer().ReadScreenPixels(), 96, 20, 20), 0xFFFF0000u);
  EXPECT_FALSE(backend->Renderer().SaveWindowScreenshot(path, 0, 96, &error));
  EXPECT_NE(error.find(path + ": no window of 0x96"), std::string::npos) << error;
}

// Each round opens a backend and scene of its own, so nothing carried over from the first can make
// the second match. Two frames let state left by one frame show in the next.
TEST(HeadlessBackendTest, TheSameFramesGiveTheSameBytes) {
  std::vector<std::uint32_t> frames[2];
  for (auto& frame : frames) {
    auto backend = OpenHeadless();
    ASSERT_TRUE(backend);
    Scene scene(backend->GetServices());
    backend->RunFrame(scene.host);
    backend->RunFrame(scene.host);
    frame = backend->Renderer().ReadScreenPixels();
  }
  EXPECT_EQ(frames[0], frames[1]);
}

TEST(HeadlessBackendTest, ScriptedPointerReachesTouchesAndButtons) {
  auto backend = OpenHeadless();
  ASSERT_TRUE(backend);
  Scene scene(backend->GetServices());
  std::vector<Touch> touches;
  scene.probe->tick = [&] {
    if (input().TouchCount() > 0) touches.push_back(input().GetTouch(0));
  };
  // The pointer is given from the top and the touch reported from the bottom: 14 becomes 64 - 14 =
  // 50. Each call waits for the next RunFrame, so press and release fall in separate frames; the
  // third frame has no touch, which leaves two.
  backend->PointerDown({20, 14});
  backend->RunFrame(scene.host);
  backend->PointerUp({20, 14});
  backend->RunFrame(scene.host);
  backend->RunFrame(scene.host);
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].position, (Vec2{20, 64 - 14}));
  EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
  EXPECT_EQ(scene.clicks, 1);

  backend->KeyDown("escape");
  bool back = false;
  scene.probe->tick = [&] { back = input().GetKeyDown("escape"); };
  backend->RunFrame(scene.host);
  EXPECT_TRUE(back);
}

TEST(HeadlessBackendTest, DeviceAndAudioWriteTheCallersTrace) {
  // Declared before the backend, which is given a pointer to it, so that the trace is destroyed
  // last.
  Trace trace;
  auto backend = OpenHeadless(&trace);
  ASSERT_TRUE(backend);
  TempDir dir;
  const std::string clip = dir.Path() + "/click.wav";
  // These bytes are no sound, yet the headless audio must load them; its Play leaves a trace line,
  // while LoadClip and SetClip leave none.
  std::ofstream(clip) << "any bytes";
  std::string error;
  AudioClipPtr loaded = backend->Audio().LoadClip(clip, &error);
  ASSERT_TRUE(loaded) << error;
  backend->Audio().Effects().SetClip(loaded);
  backend->Audio().Effects().Play();
  backend->Device().Vibrate();
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"effect 0", "vibrate"}));
}

TEST(HeadlessBackendTest, PicturesAndFontsOutlivingTheBackendAreHarmless) {
  TexturePtr texture;
  FontPtr font;
  {
    auto backend = OpenHeadless();
    ASSERT_TRUE(backend);
    texture = backend->Renderer().CreateTexture(4, 4, PixelFormat::RGB8, FilterMode::Point);
    texture->SetPixel(1, 1, {1, 1, 1, 1});
    std::string error;
    font = backend->Renderer().LoadFont(kFontPath, 10, &error);
    ASSERT_TRUE(font) << error;
  }
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->Apply();
  // With no screen left to read, this must change nothing: (0, 0) lies inside the area it would
  // fill, and still has to be red.
  texture->ReadScreen({0, 0, 4, 4}, 0, 0);
  // Pixel writes still collect on the CPU side; nothing reaches a GPU that is gone.
  EXPECT_EQ(texture->GetPixel(0, 0), (ColorRGBA{1, 0, 0, 1}));
  EXPECT_GT(font->LineHeight(), 0);
}

TEST(HeadlessBackendTest, AnUnusableScreenSizeIsOneLine) {
  HeadlessConfig config;
  config.width = 0;
  std::string error;
  EXPECT_EQ(HeadlessBackend::Open(config, &error), nullptr);
  EXPECT_NE(error.find("0x640"), std::string::npos) << error;
}

class DesktopBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(1200, 800); }

  void Open(int width, int height) {
    // The dummy drivers give a window without a display and a mixer without a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The last argument 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The old backend must be gone before another opens; assigning alone would open the second
    // while the first was still alive.
    backend_.reset();
    std::string error;
    DesktopConfig config;
    config.width = width;
    config.height = height;
    config.seed = 3;
    config.language = SystemLanguage::Portuguese;
    backend_ = DesktopBackend::Open(config, &error);
    ASSERT_TRUE(backend_) << error;
  }

  // SDL copies the event into its queue, so a local one will do. A result of 1 means it was queued
  // and not filtered out.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  std::unique_ptr<DesktopBackend> backend_;
};

TEST_F(DesktopBackendTest, TheScreenIsTheWindowAtStartUp) {
  EXPECT_EQ(backend_->Renderer().ScreenWidth(), 1200);
  EXPECT_EQ(backend_->Renderer().ScreenHeight(), 800);
  EXPECT_EQ(backend_->Device().ScreenWidth(), 1200);
  EXPECT_EQ(backend_->Device().GetSystemLanguage(), SystemLanguage::Portuguese);
  const Services services = backend_->GetServices();
  EXPECT_NE(services.gui, nullptr);
  EXPECT_NE(services.audio, nullptr);
  EXPECT_EQ(services.store, nullptr);
}

TEST_F(DesktopBackendTest, WindowEventsDriveTheFrame) {
  Scene scene(backend_->GetServices());
  std::vector<Touch> touches;
  scene.probe->tick = [&] {
    if (input().TouchCount() > 0) touches.push_back(input().GetTouch(0));
  };
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 20;
  press.button.y = 15;
  Push(press);
  backend_->RunFrame(scene.host);
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].position, (Vec2{20, 800 - 15}));

  // The frame went into the screen target and from there to the window.
  const std::vector<std::uint32_t> pixels = backend_->Renderer().ReadScreenPixels();
  EXPECT_EQ(PixelAt(pixels, 1200, 20, 20), 0xFFFF0000u);

  EXPECT_FALSE(backend_->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  backend_->RunFrame(scene.host);
  EXPECT_TRUE(backend_->QuitRequested());
}

// A window a little short of the medium fonts is given a larger screen of its shape, and the
// pointer lands where the scaled-down picture shows it.
TEST_F(DesktopBackendTest, AWindowOf720LinesGetsAScreenOf721ScaledDown) {
  // Replaces the 1200x800 backend from SetUp, so the Scene must be built after it. The width
  // follows the new height: 1280 * 721 / 720 = 1281.78, rounded to 1282.
  Open(1280, 720);
  EXPECT_EQ(backend_->Renderer().ScreenWidth(), 1282);
  EXPECT_EQ(backend_->Renderer().ScreenHeight(), 721);
  EXPECT_EQ(backend_->Device().ScreenHeight(), 721);
  Scene scene(backend_->GetServices());
  std::vector<Touch> touches;
  scene.probe->tick = [&] {
    if (input().TouchCount() > 0) touches.push_back(input().GetTouch(0));
  };
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 1000;
  press.button.y = 600;
  Push(press);
  backend_->RunFrame(scene.host);
  ASSERT_EQ(touches.size(), 1u);
  // The press is scaled from window to screen: 1000 becomes 1001.56 across, and 600 becomes 600.83
  // down, which is 120.17 from the bottom.
  EXPECT_NEAR(touches[0].position.x, 1000.0f * 1282 / 1280, 0.01f);
  EXPECT_NEAR(touches[0].position.y, 721.0f - 600.0f * 721 / 720, 0.01f);
}

}  // namespace
}  // namespace platform::sdl
