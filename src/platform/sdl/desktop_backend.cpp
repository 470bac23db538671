#include "platform/sdl/desktop_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/game_screen.h"
#include "platform/sdl/default_window.h"
#include "platform/sdl/render/picture_file.h"
#include "platform/sdl/window_renderer.h"

namespace platform::sdl {

namespace {

// With no display SDL would settle for a driver that shows nothing (offscreen, dummy) and the
// game would run unseen. Unless SDL_VIDEODRIVER names a driver, only those that show a
// window are offered.
void OfferOnlyDriversThatShowAWindow() {
  // Set but empty (some launchers export it so) is unset: the hint below must then override
  // the variable, which SDL would otherwise read as a choice of every driver.
  if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER"); chosen && *chosen) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    // Without a runtime folder no compositor can be reached, and the Wayland library would
    // add a line of its own to the one that says there is no display.
    if (name == "wayland" && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR"))
      continue;
    // Appended piece by piece: g++ 12 sees a false overlap in a concatenation here (Release).
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str(),
                          SDL_HINT_OVERRIDE);
}

double SecondsBetween(std::uint64_t from, std::uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Open(const DesktopConfig& config,
                                                     std::string* error, bool* sizeRefused) {
  if (sizeRefused) *sizeRefused = false;
  // One physical press must be one touch: SDL would otherwise echo mouse presses as fingers
  // and fingers as mouse presses. The hints only count before SDL starts.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A press on a window without focus is a press like any other: a phone has no focus clicks.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  OfferOnlyDriversThatShowAWindow();
  std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
  if (!backend->libraries_.Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS, nullptr)) {
    if (error) {
      const std::string why = SDL_GetError();
      *error = "no display to show it on" + (why.empty() ? std::string() : " (" + why + ")") +
               "; --headless runs without one";
    }
    return nullptr;
  }
  if (!backend->OpenWindow(config, error)) return nullptr;
#ifndef __EMSCRIPTEN__
  // The window is up: from now on SIGTERM and Ctrl-C end the game as closing the window does.
  EndGameOnQuitSignals();
#endif

  int width = 0, height = 0;
  if (!backend->ChooseScreen(config, &width, &height, error)) {
    if (sizeRefused) *sizeRefused = true;
    return nullptr;
  }
  const std::uint32_t seed =
      config.seed ? *config.seed : static_cast<std::uint32_t>(SDL_GetPerformanceCounter());
  backend->device_ = std::make_unique<DesktopDevice>(
      width, height, seed, config.language ? *config.language : DetectSystemLanguage());
  backend->device_->SetVerbose(config.verbose);
  backend->device_->Log(backend->rendererChoice_);
  // What the renderer and the sound say is a problem a person should read (each line starts
  // with "rungs: "), not a debug line.
  auto log = [](const std::string& line) { std::cerr << line << '\n'; };
  backend->renderer_ = SdlRenderer::Create(backend->sdlRenderer_, width, height, log, error);
  if (!backend->renderer_) return nullptr;
  SdlRenderer* renderer = backend->renderer_.get();
#ifndef __EMSCRIPTEN__
  // A window of the screen's size is drawn into straight, without a screen target to copy
  // (not in a page yet: browsers are not tried with it).
  renderer->DrawStraightIntoWindow(true);
#endif
  DesktopBackend* self = backend.get();
  // A window still hidden is presented to once, as it is shown: a present more costs a frame.
  renderer->SetPresenter([renderer, self] {
    if (!self->hidden_) renderer->PresentLetterboxed();
  });
  DesktopDevice* device = backend->device_.get();
  backend->input_ = std::make_unique<SdlInput>(
      backend->tracker_, [device] { device->Quit(); }, [self] { self->ToggleFullscreen(); });
  backend->audio_ = std::make_unique<SdlAudio>(log, config.soundDeviceLater);
  backend->gui_ = std::make_unique<platform::Gui>(*renderer);
  backend->keyboard_ = std::make_unique<KeyboardPlay>(backend->tracker_, *backend->gui_);
  backend->input_->SetKeyboard(backend->keyboard_.get());
  backend->pacer_ = FramePacer(backend->DisplayRefreshRate());
  backend->lastWaitEnd_ = SDL_GetPerformanceCounter();
  return backend;
}

bool DesktopBackend::OpenWindow(const DesktopConfig& config, std::string* error) {
  Uint32 flags = config.fixedPixels ? 0u : Uint32{SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI};
  // A window shown before the game has drawn would stand black while the scene loads: it is
  // shown with the first frame instead (a page's canvas is there already).
  if (!config.fixedPixels) flags |= SDL_WINDOW_HIDDEN;
  hidden_ = !config.fixedPixels;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowSize size{config.width, config.height};
  if (config.sizeFromDisplay) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    size = DefaultWindowSize(usable.w, usable.h);
  }
  // A hidden window takes full screen only when shown; the game's screen is chosen before,
  // from the size the window will have then.
  if (config.fullscreen) {
    SDL_Rect display{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0)
      size = {display.w, display.h};
  }
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, flags);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (config.windowMade) config.windowMade();
  sdlRenderer_ = CreateWindowRenderer(window_, &rendererChoice_);
  if (!sdlRenderer_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

// The game's screen for the window's pixels (see GameScreenFor); a page that sized its canvas
// has chosen already. A larger screen the renderer cannot make falls back to the window's own.
bool DesktopBackend::ChooseScreen(const DesktopConfig& config, int* width, int* height,
                                  std::string* error) const {
  // No render target is set yet: this is the window's own output.
  SDL_GetRendererOutputSize(sdlRenderer_, width, height);
  if (config.fixedPixels) return CheckScreenSize(*width, *height, error);
  const ScreenSize chosen = GameScreenFor(*width, *height);
  if (CheckScreenSize(chosen.width, chosen.height, nullptr)) {
    *width = chosen.width;
    *height = chosen.height;
    return true;
  }
  return CheckScreenSize(*width, *height, error);
}

// The screen is one texture: a size the renderer cannot make is refused here, in one line,
// rather than as a failed texture later.
bool DesktopBackend::CheckScreenSize(int width, int height, std::string* error) const {
  SDL_RendererInfo info{};
  int largestWidth = SdlRenderer::kLargestTextureSide;
  int largestHeight = SdlRenderer::kLargestTextureSide;
  if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
    if (info.max_texture_width > 0) largestWidth = std::min(largestWidth, info.max_texture_width);
    if (info.max_texture_height > 0)
      largestHeight = std::min(largestHeight, info.max_texture_height);
  }
  if (width <= largestWidth && height <= largestHeight) return true;
  if (error) {
    *error = "the window's " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels are more than its renderer draws (" + std::to_string(largestWidth) + "x" +
             std::to_string(largestHeight) + " at most); --size asks for less";
  }
  return false;
}

int DesktopBackend::DisplayRefreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void DesktopBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    std::cerr << "rungs: cannot switch full screen: " << SDL_GetError() << '\n';
}

void DesktopBackend::WaitForNextFrame() {
  const double sleep = pacer_.SleepAfter(SecondsBetween(lastWaitEnd_, SDL_GetPerformanceCounter()));
  if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  lastWaitEnd_ = SDL_GetPerformanceCounter();
}

void DesktopBackend::SetIcon(const std::string& path) {
  // Read as every other picture is, so that a damaged icon never reaches the decoder.
  std::vector<std::uint8_t> file;
  std::string problem;
  const SurfacePtr icon = ReadPictureFile(path, &file, &problem);
  if (!icon) {
    std::cerr << "rungs: " << path << ": cannot read the window icon: " << problem << '\n';
    return;
  }
  SDL_SetWindowIcon(window_, icon.get());
}

DesktopBackend::~DesktopBackend() {
  // The window goes at once; closing the sound then waits for SDL's audio thread to wake.
  if (window_) SDL_HideWindow(window_);
  if (renderer_ && Installed().renderer == renderer_.get()) Install({});
  if (input_) input_->SetKeyboard(nullptr);
  keyboard_.reset();
  gui_.reset();
  audio_.reset();
  input_.reset();
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
}

Services DesktopBackend::GetServices() {
  Services services;
  services.renderer = renderer_.get();
  services.gui = gui_.get();
  services.input = &tracker_;
  services.audio = audio_.get();
  services.device = device_.get();
  return services;
}

void DesktopBackend::UpdatePointerMapping() {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // The window's pixels, not the renderer's output: between frames the renderer's target is
  // the screen texture, whose size it would report instead.
  SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
  input_->SetMapping({{static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
                      {static_cast<float>(outputWidth), static_cast<float>(outputHeight)},
                      renderer_->ScreenWidth(),
                      renderer_->ScreenHeight()});
}

bool DesktopBackend::RunFrame(Host& host) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A window uncovered, resized or restored may have lost what it showed.
    if (event.type == SDL_WINDOWEVENT) renderer_->RedrawNextFrame();
    // Moved to another display: pace to its refresh.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
      pacer_ = FramePacer(DisplayRefreshRate());
    // A resize between two events changes where the later ones land.
    UpdatePointerMapping();
    input_->Handle(event);
  }
  device_->BeginFrame();
  keyboard_->BeforeFrame();
  tracker_.BeginFrame(renderer_->ScreenHeight());
  host.RunFrame();
  const bool presented = renderer_->FramePresented();
  if (hidden_) ShowWithTheFrame();
  return presented;
}

void DesktopBackend::ShowWithTheFrame() {
  hidden_ = false;
  // A GPU may draw only when asked for the result: a pixel read back (from the screen target,
  // or the window drawn straight into) finishes the frame before the window is seen, so that
  // what is left after the map is the copy into the window, or the swap.
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(sdlRenderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  SDL_ShowWindow(window_);
  renderer_->PresentLetterboxed();
}

bool DesktopBackend::Screenshot(const std::string& path, std::string* error) {
  return renderer_->SaveScreenshot(path, error);
}

}  // namespace platform::sdl
