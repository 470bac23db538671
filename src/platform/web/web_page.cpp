#include "platform/web/web_page.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <utility>

// The back gesture, as SDL would report the Escape key.
extern "C" EMSCRIPTEN_KEEPALIVE void rungs_web_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  event.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

// clang-format off
EM_JS(void, rungs_watch_back_gesture, (), {
  if (!window.matchMedia || !window.matchMedia('(pointer: coarse)').matches) return;
  var armed = false;
  var arm = function() {
    if (armed) return;
    armed = true;
    history.pushState({rungs : 'back'}, document.title);
  };
  [ 'pointerup', 'touchend', 'keydown' ].forEach(
      function(type) { window.addEventListener(type, arm, true); });
  window.addEventListener(
      'popstate', function() {
        if (!armed) return;
        armed = false;
        _rungs_web_back();
      });
});
// clang-format on

// clang-format off
EM_JS(void, rungs_game_ended, (), {
  if (Module['onGameEnded']) Module['onGameEnded']();
});
// clang-format on

namespace platform::web {

namespace {

std::function<bool()>* runningFrame = nullptr;

void RunOneFrame() {
  if ((*runningFrame)()) return;
  emscripten_cancel_main_loop();
  rungs_game_ended();
}

}  // namespace

void RunMainLoop(std::function<bool()> frame) {
  // Lives as long as the page: the loop outlasts main().
  runningFrame = new std::function<bool()>(std::move(frame));
  // 0: at the browser's own frame rate (requestAnimationFrame); true: main() ends here.
  emscripten_set_main_loop(RunOneFrame, 0, true);
  std::abort();  // not reached
}

void WatchBackGesture() {
  rungs_watch_back_gesture();
}

}  // namespace platform::web

#endif  // __EMSCRIPTEN__
