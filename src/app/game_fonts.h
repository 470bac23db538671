#pragma once

#include "platform/fonts/font_folder.h"

namespace app {

// The folder of the faces the scene draws with, found as the program finds it (fontconfig,
// then the system's DejaVu folder); the benchmarks time the same lookup.
platform::FoundFontFolder FindGameFonts();

}  // namespace app
