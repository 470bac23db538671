#pragma once

#include <functional>

namespace platform::web {

// Runs `frame` at every browser frame until it answers false, then stops and calls the page's
// Module.onGameEnded. Never returns: from here on the browser drives the game.
[[noreturn]] void RunMainLoop(std::function<bool()> frame);

// On a touch device, keeps one history entry in front of the page, so that the system back
// gesture reaches the game as the back key instead of leaving the page. The entry is renewed at
// the next touch after each use, since browsers skip entries that no gesture stands behind.
void WatchBackGesture();

}  // namespace platform::web
