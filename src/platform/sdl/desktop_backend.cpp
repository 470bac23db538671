#include "platform/sdl/desktop_backend.h"

#include <SDL_image.h>

#include <utility>

namespace platform::sdl {

std::unique_ptr<DesktopBackend> DesktopBackend::Open(const DesktopConfig& config,
                                                     std::string* error) {
  // One physical press must be one touch: SDL would otherwise echo mouse presses as fingers
  // and fingers as mouse presses. The hints only count before SDL starts.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A press on a window without focus is a press like any other: a phone has no focus clicks.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  std::unique_ptr<DesktopBackend> backend(new DesktopBackend());
  if (!backend->libraries_.Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error)) return nullptr;
  if (!backend->OpenWindow(config, error)) return nullptr;

  int width = 0, height = 0;
  SDL_GetRendererOutputSize(backend->sdlRenderer_, &width, &height);
  const std::uint32_t seed =
      config.seed ? *config.seed : static_cast<std::uint32_t>(SDL_GetPerformanceCounter());
  backend->device_ = std::make_unique<DesktopDevice>(
      width, height, seed, config.language ? *config.language : DetectSystemLanguage());
  DesktopDevice* device = backend->device_.get();
  auto log = [device](const std::string& line) { device->Log(line); };
  backend->renderer_ = SdlRenderer::Create(backend->sdlRenderer_, width, height, log, error);
  if (!backend->renderer_) return nullptr;
  SdlRenderer* renderer = backend->renderer_.get();
  renderer->SetPresenter([renderer] { renderer->PresentLetterboxed(); });
  backend->input_ = std::make_unique<SdlInput>(backend->tracker_, [device] { device->Quit(); });
  backend->audio_ = std::make_unique<SdlAudio>(log);
  backend->gui_ = std::make_unique<platform::Gui>(*renderer);
  if (!config.iconPath.empty()) backend->SetIcon(config.iconPath);
  return backend;
}

bool DesktopBackend::OpenWindow(const DesktopConfig& config, std::string* error) {
  const Uint32 flags =
      config.fixedPixels ? 0u : Uint32{SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI};
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdlRenderer_ = SDL_CreateRenderer(
      window_, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  // No GPU (or no vsync): whatever renderer SDL has, software included.
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!sdlRenderer_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

void DesktopBackend::SetIcon(const std::string& path) {
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (!icon) {
    device_->Log(path + ": cannot read the window icon: " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

DesktopBackend::~DesktopBackend() {
  if (renderer_ && Installed().renderer == renderer_.get()) Install({});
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
  SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight);
  input_->SetMapping({{static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
                      {static_cast<float>(outputWidth), static_cast<float>(outputHeight)},
                      renderer_->ScreenWidth(),
                      renderer_->ScreenHeight()});
}

void DesktopBackend::RunFrame(Host& host) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A resize between two events changes where the later ones land.
    UpdatePointerMapping();
    input_->Handle(event);
  }
  device_->BeginFrame();
  tracker_.BeginFrame(renderer_->ScreenHeight());
  host.RunFrame();
}

bool DesktopBackend::Screenshot(const std::string& path, std::string* error) {
  return renderer_->SaveScreenshot(path, error);
}

}  // namespace platform::sdl
