#include "platform/sdl/quit_signals.h"

#include <signal.h>

#include <csignal>

namespace platform::sdl {

namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void OnQuitSignal(int number) {
  if (signalled != 0) {
    // Asked twice: whatever holds the quit up, the person wants the program gone.
    signal(number, SIG_DFL);
    raise(number);
    return;
  }
  signalled = 1;
}

}  // namespace

void EndGameOnQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool QuitSignalled() {
  return signalled != 0;
}

}  // namespace platform::sdl
