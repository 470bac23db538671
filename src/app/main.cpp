#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "rungs: " << parsed.error << '\n';
    return app::kExitBadInput;
  }
  return app::Run(parsed.options);
}
