#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/gui/gui.h"
#include "platform/host.h"
#include "platform/keyboard_play.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/services.h"
#include "platform/touch_tracker.h"

namespace platform::sdl {

struct DesktopConfig {
  // Window size in SDL's points. The game's screen is chosen from the window's real pixels at
  // start-up (GameScreenFor) and scaled into the window.
  int width = 1280;
  int height = 720;
  std::string title = "Rungs";
  bool fullscreen = false;                 // the desktop's whole screen, F11 switches back
  std::optional<std::uint32_t> seed;       // absent: a new seed every run
  std::optional<SystemLanguage> language;  // absent: from the system's locale
  // The window is width x height real pixels and keeps them when the system resizes it (a web
  // canvas, whose page fits it to the screen).
  bool fixedPixels = false;
  // The sound device is opened by SdlAudio::OpenDevice, not at start (a browser's first touch).
  bool soundDeviceLater = false;
  // No size was asked for: the window is sized from the display (see DefaultWindowSize) and
  // width x height are not used.
  bool sizeFromDisplay = false;
  // The game's debug lines (the screen's size, a vibration) on standard error too.
  bool verbose = false;
  // Called once the window exists, before its GL context is made (the longest part of the
  // start): what waits for a window to be sure of one may begin then.
  std::function<void()> windowMade;
};

// The game in a window: SDL's window and renderer, text, input, sound and clock, handed out as
// platform::Services (all but the store, which the app makes).
class DesktopBackend {
 public:
  // Null with `error` filled when there is no window to be had; `sizeRefused` tells that the
  // renderer cannot make a screen of the window's size.
  static std::unique_ptr<DesktopBackend> Open(const DesktopConfig& config, std::string* error,
                                              bool* sizeRefused = nullptr);
  ~DesktopBackend();
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  Services GetServices();
  SdlRenderer& Renderer() { return *renderer_; }
  platform::Gui& Gui() { return *gui_; }
  TouchTracker& Input() { return tracker_; }
  SdlAudio& Audio() { return *audio_; }
  DesktopDevice& Device() { return *device_; }

  // One frame: takes the window's events, advances the clock and the touch state, and runs
  // the host's frame, whose repaint ends by showing the frame in the window (the window itself
  // is shown with the first one). False when the frame drew what the window already showed,
  // so that nothing was drawn or presented.
  bool RunFrame(Host& host);
  // Sleeps what is left of the display's refresh period since the last call (see FramePacer).
  void WaitForNextFrame();
  void ToggleFullscreen();
  // The window was closed, the game asked to quit, or SIGTERM or SIGINT came.
  bool QuitRequested() const { return device_->QuitRequested() || QuitSignalled(); }
  // Writes the last frame as a PNG file. A window drawn into straight holds it only until it
  // is presented (a GPU's back buffer is spent by the swap): then this fails and says so.
  bool Screenshot(const std::string& path, std::string* error);
  // The window's icon from the PNG file at `path`; one line on standard error when it cannot
  // be read, and the window keeps the system's.
  void SetIcon(const std::string& path);

 private:
  DesktopBackend() = default;
  bool OpenWindow(const DesktopConfig& config, std::string* error);
  bool ChooseScreen(const DesktopConfig& config, int* width, int* height, std::string* error) const;
  bool CheckScreenSize(int width, int height, std::string* error) const;
  void UpdatePointerMapping();
  int DisplayRefreshRate() const;
  void ShowWithTheFrame();

  SdlLibraries libraries_;  // first in, last out
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::string rendererChoice_;  // which renderer and why, for the verbose log
  std::unique_ptr<DesktopDevice> device_;
  std::unique_ptr<SdlRenderer> renderer_;
  TouchTracker tracker_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<KeyboardPlay> keyboard_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<platform::Gui> gui_;
  FramePacer pacer_{0};
  std::uint64_t lastWaitEnd_ = 0;
  bool hidden_ = false;  // until the first frame is drawn
};

}  // namespace platform::sdl
