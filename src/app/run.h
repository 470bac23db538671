#pragma once

#include "app/options.h"

namespace app {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // the machine let the run down (no window, no screen)
inline constexpr int kExitBadInput = 2;  // a bad command line, scene, script or output file

// Runs what the command line asks for and returns the exit status. Every problem is one line
// on standard error. A game in the window that ends well ends the process itself, at once,
// once its store is saved and closed.
int Run(const Options& options);

}  // namespace app
