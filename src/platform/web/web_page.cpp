#include "platform/web/web_page.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include "platform/game_screen.h"
#include "platform/web/start_steps.h"

#include <cstdlib>
#include <utility>

namespace platform::web {

namespace {

// clang-format off
EM_JS(void, rungs_tell_page_saving, (int saving), {
  if (Module['onSaving']) Module['onSaving'](!!saving);
});
EM_JS(void, rungs_tell_page_start_failed, (), {
  if (Module['onStartFailed']) Module['onStartFailed']();
});
EM_JS(void, rungs_tell_page_first_frame, (), {
  if (Module['onFirstFrame']) Module['onFirstFrame']();
});
// clang-format on

MainLoop* running = nullptr;
bool paused = false;
long framesRun = 0;
long framesPresented = 0;

void RunOneFrame() {
  const double start = framesPresented == 0 ? StepClock() : 0.0;
  const FrameOutcome outcome = running->frame();
  ++framesRun;
  // Until one is drawn, the frames are the last part of the start.
  if (framesPresented == 0) MeasureStep("first frame", start);
  if (outcome.presented && ++framesPresented == 1) rungs_tell_page_first_frame();
  if (outcome.keepRunning) return;
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module['onGameEnded']) Module['onGameEnded']();
  });
}

}  // namespace

void RunMainLoop(MainLoop loop) {
  // Lives as long as the page: the loop outlasts main().
  running = new MainLoop(std::move(loop));
  // 0: at the browser's own frame rate (requestAnimationFrame); true: main() ends here.
  emscripten_set_main_loop(RunOneFrame, 0, true);
  std::abort();  // not reached
}

void TellPageSaving(bool saving) {
  rungs_tell_page_saving(saving ? 1 : 0);
}

void TellPageStartFailed() {
  rungs_tell_page_start_failed();
}

long FramesRun() {
  return framesRun;
}

long FramesPresented() {
  return framesPresented;
}

}  // namespace platform::web

// The page's screen rule takes the desktop's step for a device a little short of the medium
// fonts: the height of the game's screen for a device of width x height pixels.
extern "C" EMSCRIPTEN_KEEPALIVE int rungs_web_game_screen_height(int width, int height) {
  return platform::GameScreenFor(width, height).height;
}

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

// A hidden page or an upright device: no frames until the page resumes.
extern "C" EMSCRIPTEN_KEEPALIVE void rungs_web_pause() {
  using namespace platform::web;
  if (!running || paused) return;
  paused = true;
  emscripten_pause_main_loop();
  if (running->paused) running->paused();
}

extern "C" EMSCRIPTEN_KEEPALIVE void rungs_web_resume() {
  using namespace platform::web;
  if (!running || !paused) return;
  paused = false;
  if (running->resumed) running->resumed();
  emscripten_resume_main_loop();
}

#endif  // __EMSCRIPTEN__
