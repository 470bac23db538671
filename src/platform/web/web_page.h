#pragma once

#include <functional>

namespace platform::web {

struct FrameOutcome {
  bool keepRunning = true;
  // False when the frame drew what the canvas already showed, so nothing was drawn.
  bool presented = true;
};

struct MainLoop {
  std::function<FrameOutcome()> frame;
  // The page is hidden or upright: it may be closed before any later frame.
  std::function<void()> paused;
  // After a pause: the time the page spent hidden or upright is no frame time.
  std::function<void()> resumed;
};

// Runs the loop's frame at every browser frame until it answers keepRunning false, then stops
// and calls the page's Module.onGameEnded. Never returns: from here on the browser drives the
// game. The page pauses and resumes it through Module._rungs_web_pause/_rungs_web_resume and
// sends the back gesture through Module._rungs_web_back.
[[noreturn]] void RunMainLoop(MainLoop loop);

// Tells the page whether the player's progress can be saved (Module.onSaving), so that it
// shows or takes away its notice over the game.
void TellPageSaving(bool saving);

// Tells the page that the game could not start (Module.onStartFailed); the reason went to
// the console as a "rungs: " line.
void TellPageStartFailed();

// Frames run and frames presented since the loop started (the page's probe reads them).
long FramesRun();
long FramesPresented();

}  // namespace platform::web
