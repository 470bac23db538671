#pragma once

namespace platform::sdl {

// SIGTERM and SIGINT once the window is up: the first asks the game to end as closing the
// window does (so that what is pending is saved), a second ends the process at once. Until
// this is called the signals keep their default action, so that a start stuck on a display
// that does not answer can still be ended.
void EndGameOnQuitSignals();
// True once SIGTERM or SIGINT came after EndGameOnQuitSignals.
bool QuitSignalled();

}  // namespace platform::sdl
