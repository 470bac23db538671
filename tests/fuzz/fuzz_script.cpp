// The script parser: any text gives a script or one line naming the file and the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  app::ParsedScript parsed =
      app::ParseScript("fuzz.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.error.empty()) {
    if (parsed.error.rfind("fuzz.txt:", 0) != 0) std::abort();
    if (!parsed.script.commands.empty() && parsed.error.empty()) std::abort();
  }
  return 0;
}
