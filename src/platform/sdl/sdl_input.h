#pragma once

#include <SDL.h>

#include <functional>
#include <string_view>

#include "platform/keyboard_play.h"
#include "platform/touch_tracker.h"
#include "platform/types.h"

namespace platform::sdl {

// How window positions reach the screen: the window's size in SDL's points, its output in
// pixels, and the fixed screen that is letterboxed into it.
struct PointerMapping {
  Vec2 windowSize;
  Vec2 outputSize;
  int screenWidth = 0;
  int screenHeight = 0;
};

// Feeds SDL's events into the touch tracker. The left mouse button and the first finger on a
// touch screen are the one touch; whichever presses first holds it until it is released, so
// one physical press is one touch. Mouse events that SDL makes up from fingers are ignored
// (the backend also switches SDL's own translation off both ways). A press on the black bars
// around the picture is no touch. F11 asks to switch between window and full screen. The keys
// of the keyboard's play go to it, Escape and the Android back key as the back key.
// The name the keyboard's play knows a key by; empty for a key it has no use for.
std::string_view KeyName(const SDL_Keysym& key);

class SdlInput {
 public:
  SdlInput(TouchTracker& tracker, std::function<void()> onQuit,
           std::function<void()> onToggleFullscreen = {});

  void SetMapping(const PointerMapping& mapping) { mapping_ = mapping; }
  // Null: only the back key reaches the game.
  void SetKeyboard(KeyboardPlay* keyboard) { keyboard_ = keyboard; }
  void Handle(const SDL_Event& event);

 private:
  enum class Holder { None, Mouse, Finger };

  Vec2 FromWindow(float x, float y) const;
  bool OnPicture(float x, float y) const;
  Vec2 FromFinger(float x, float y) const;
  void Press(Holder holder, Vec2 position);
  void MoveTo(Vec2 position);
  void Release(Vec2 position);
  void Key(const SDL_Keysym& key);

  TouchTracker& tracker_;
  KeyboardPlay* keyboard_ = nullptr;
  std::function<void()> onQuit_;
  std::function<void()> onToggleFullscreen_;
  PointerMapping mapping_;
  Holder holder_ = Holder::None;
  SDL_FingerID finger_ = 0;
  SDL_TouchID touch_ = 0;
  Vec2 last_;
};

}  // namespace platform::sdl
