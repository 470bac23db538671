/*
 * Reduces mouse, finger and key events to a single touch and named keys. Handle sorts the events;
 * a press that lands on the picture claims the holder, and only that holder's moves and release
 * reach the tracker until it lets go. Positions are converted with the mapping last set, so it
 * must be current before events are handled. Keys go by name to the keyboard's play, or to the
 * tracker when none is set.
 */
#include "platform/sdl/sdl_input.h"

#include <utility>

#include "platform/sdl/letterbox.h"

namespace platform::sdl {

namespace {

bool IsArrow(SDL_Keycode sym) {
  return sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN;
}

}  // namespace

SdlInput::SdlInput(TouchTracker& tracker, std::function<void()> onQuit,
                   std::function<void()> onToggleFullscreen)
    : tracker_(tracker),
      onQuit_(std::move(onQuit)),
      onToggleFullscreen_(std::move(onToggleFullscreen)) {}

Vec2 SdlInput::FromWindow(float x, float y) const {
  return WindowToScreen({x, y}, mapping_.windowSize, mapping_.outputSize, mapping_.screenWidth,
                        mapping_.screenHeight);
}

bool SdlInput::OnPicture(float x, float y) const {
  return OverScreen({x, y}, mapping_.windowSize, mapping_.outputSize, mapping_.screenWidth,
                    mapping_.screenHeight);
}

// Finger positions come normalised to the window, 0 to 1.
Vec2 SdlInput::FromFinger(float x, float y) const {
  // Scaled to window points first, so that fingers and mouse share one conversion: 0.5 across a
  // window 800 wide is 400.
  return FromWindow(x * mapping_.windowSize.x, y * mapping_.windowSize.y);
}

void SdlInput::Press(Holder holder, Vec2 position) {
  // Callers check that nobody holds the touch before they press; this claim makes them refuse the
  // next one.
  holder_ = holder;
  last_ = position;
  tracker_.PointerDown(position);
}

void SdlInput::MoveTo(Vec2 position) {
  // Kept for a release that arrives without a position of its own, as when the window loses focus.
  last_ = position;
  tracker_.PointerMove(position);
}

void SdlInput::Release(Vec2 position) {
  holder_ = Holder::None;
  last_ = position;
  tracker_.PointerUp(position);
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        break;
      }
      if (holder_ == Holder::None) {
        const float x = static_cast<float>(event.button.x);
        const float y = static_cast<float>(event.button.y);
        // A press on the bars leaves the holder at None, so dragging it onto the picture
        // afterwards starts no touch.
        if (OnPicture(x, y)) Press(Holder::Mouse, FromWindow(x, y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && holder_ == Holder::Mouse) {
        // Moves and releases are not tested against the picture: a drag that began on it goes on
        // over the bars, and its release is still delivered.
        MoveTo(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
          holder_ == Holder::Mouse) {
        Release(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
      if (holder_ == Holder::None && OnPicture(event.tfinger.x * mapping_.windowSize.x,
                                               event.tfinger.y * mapping_.windowSize.y)) {
        // Both ids are kept, since the finger is matched by its id together with that of its touch
        // device. They count only while the holder is Finger.
        finger_ = event.tfinger.fingerId;
        touch_ = event.tfinger.touchId;
        Press(Holder::Finger, FromFinger(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A second finger fails this test, so it can neither move nor end the first one's touch.
      const bool ours = holder_ == Holder::Finger && event.tfinger.fingerId == finger_ &&
                        event.tfinger.touchId == touch_;
      if (!ours) break;
      const Vec2 position = FromFinger(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERMOTION) {
        MoveTo(position);
      } else {
        Release(position);
      }
      break;
    }
    case SDL_KEYDOWN:
      // A held arrow goes on moving the focus or the cursor; every other key acts once.
      if (event.key.repeat != 0 && !IsArrow(event.key.keysym.sym)) break;
      // Without a handler F11 falls through to Key, which drops it because KeyName has no name for
      // it.
      if (event.key.keysym.sym == SDLK_F11 && onToggleFullscreen_) {
        onToggleFullscreen_();
      } else {
        Key(event.key.keysym);
      }
      break;
    case SDL_WINDOWEVENT:
      // A press whose release the window will never see must not stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && holder_ != Holder::None) {
        // The event carries no position, so the touch ends where it was last seen. The holder is
        // then None, and a button or finger release that does come later is ignored.
        Release(last_);
      }
      break;
    case SDL_QUIT:
      if (onQuit_) onQuit_();
      break;
    default:
      break;
  }
}

std::string_view KeyName(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "escape";
    case SDLK_TAB:
      // Either shift key counts, as KMOD_SHIFT covers both. Tab is the only key here whose name
      // depends on a modifier.
      return (key.mod & KMOD_SHIFT) != 0 ? "shift+tab" : "tab";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_SPACE:
      return "space";
    case SDLK_p:
      return "p";
    default:
      return {};
  }
}

void SdlInput::Key(const SDL_Keysym& key) {
  const std::string_view name = KeyName(key);
  if (name.empty()) return;
  // With a keyboard set, every named key goes to it, "escape" included, and the tracker is not
  // told from here. Without one, the other names are dropped.
  if (keyboard_ != nullptr) {
    keyboard_->Key(name);
  } else if (name == "escape") {
    tracker_.KeyDown("escape");
  }
}

}  // namespace platform::sdl
