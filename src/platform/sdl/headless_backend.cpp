/*
 * Runs the game on a screen in memory, one frame for each call. Open settles the screen's size,
 * then makes the screen, the gui on its renderer, and the keyboard play on the tracker and the
 * gui, each needing what came before. Scripted pointer calls go into the tracker that the services
 * also point to. GetServices hands out plain pointers into this object, so it must outlive their
 * use.
 */
#include "platform/sdl/headless_backend.h"

#include <iostream>
#include <utility>

#include "platform/game_screen.h"

namespace platform::sdl {

namespace {

DummyDevice::Config DeviceConfig(const HeadlessConfig& config) {
  DummyDevice::Config device;
  device.width = config.width;
  device.height = config.height;
  device.deltaTime = config.deltaTime;
  device.seed = config.seed;
  device.language = config.language;
  return device;
}

}  // namespace

HeadlessBackend::HeadlessBackend(const HeadlessConfig& config)
    : device_(DeviceConfig(config), config.trace), audio_(config.trace) {}

HeadlessConfig HeadlessBackend::WithScreenChosen(HeadlessConfig config) {
  // Both sides are needed: a window of 800 x 0 counts as none, and width x height stay as given.
  if (config.windowWidth < 1 || config.windowHeight < 1) return config;
  const ScreenSize screen = GameScreenFor(config.windowWidth, config.windowHeight);
  // A screen wider than a texture may be keeps the window's own pixels, as the desktop does.
  const bool fits = screen.width <= SdlRenderer::kLargestTextureSide &&
                    screen.height <= SdlRenderer::kLargestTextureSide;
  config.width = fits ? screen.width : config.windowWidth;
  config.height = fits ? screen.height : config.windowHeight;
  return config;
}

std::unique_ptr<HeadlessBackend> HeadlessBackend::Open(const HeadlessConfig& asked,
                                                       std::string* error) {
  const HeadlessConfig config = WithScreenChosen(asked);
  std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend(config));
  backend->windowWidth_ = config.windowWidth;
  backend->windowHeight_ = config.windowHeight;
  // The log callback keeps this pointer. It stays good when the backend is returned, because the
  // device lives inside the heap object and only the owning pointer moves.
  DummyDevice* device = &backend->device_;
  backend->screen_ = SoftwareScreen::Open(
      config.width, config.height,
      [device](const std::string& line) {
        // A picture that cannot be drawn is a person's business, not only the trace's.
        std::cerr << line << '\n';
        device->Log(line);
      },
      error);
  // The destructor runs on this half-built backend, which is why it tests screen_ before using it.
  if (!backend->screen_) return nullptr;
  backend->gui_ = std::make_unique<platform::Gui>(backend->screen_->Renderer());
  backend->keyboard_ = std::make_unique<KeyboardPlay>(backend->tracker_, *backend->gui_);
  return backend;
}

HeadlessBackend::~HeadlessBackend() {
  // Installed services are withdrawn only if they are this backend's, known by the renderer's
  // address, so another backend's stay in place. This has to come before the screen is released.
  if (screen_ && Installed().renderer == &screen_->Renderer()) Install({});
  keyboard_.reset();
  gui_.reset();
  screen_.reset();
}

Services HeadlessBackend::GetServices() {
  Services services;
  services.renderer = &screen_->Renderer();
  services.gui = gui_.get();
  services.input = &tracker_;
  services.audio = &audio_;
  services.device = &device_;
  return services;
}

bool HeadlessBackend::RunFrame(Host& host) {
  // The keyboard play shares the tracker, so it takes its turn before the tracker begins the
  // frame.
  keyboard_->BeforeFrame();
  tracker_.BeginFrame(device_.ScreenHeight());
  host.RunFrame();
  return screen_->Renderer().FramePresented();
}

bool HeadlessBackend::Screenshot(const std::string& path, std::string* error) {
  if (windowWidth_ > 0 && windowHeight_ > 0)
    return screen_->Renderer().SaveWindowScreenshot(path, windowWidth_, windowHeight_, error);
  return screen_->Renderer().SaveScreenshot(path, error);
}

}  // namespace platform::sdl
