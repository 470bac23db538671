#pragma once

#include <functional>
#include <string>

namespace platform::web {

// What the browser test reads from the running game, as texts the page fetches through
// Module._rungs_probe_layout(), _rungs_probe_texts(), _rungs_probe_frames() and
// _rungs_probe_store() (all JSON; the store as the game holds it, saved or not).
struct Probe {
  std::function<std::string()> layout;
  std::function<std::string()> texts;
  std::function<std::string()> frames;
  std::function<std::string()> store;
};

void InstallProbe(Probe probe);

}  // namespace platform::web
