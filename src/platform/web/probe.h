#pragma once

#include <functional>
#include <string>

namespace platform::web {

// What the browser test reads from the running game, as texts the page fetches through
// Module._rungs_probe_layout() and Module._rungs_probe_texts() (both JSON).
struct Probe {
  std::function<std::string()> layout;
  std::function<std::string()> texts;
};

void InstallProbe(Probe probe);

}  // namespace platform::web
