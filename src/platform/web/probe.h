#pragma once

#include <functional>
#include <string>

namespace platform::web {

// What the browser test reads from the running game, as texts the page fetches through
// Module._rungs_probe_layout(), Module._rungs_probe_texts() and Module._rungs_probe_frames()
// (all JSON).
struct Probe {
  std::function<std::string()> layout;
  std::function<std::string()> texts;
  std::function<std::string()> frames;
};

void InstallProbe(Probe probe);

}  // namespace platform::web
