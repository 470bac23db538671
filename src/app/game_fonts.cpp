/*
 * Looks up the regular and bold DejaVu Sans files, with kSystemFontDir as the fallback folder.
 */
#include "app/game_fonts.h"

#include "app/scene_loader.h"

namespace app {

platform::FoundFontFolder FindGameFonts() {
  return platform::FindFontFolder(
      {{"DejaVu Sans", "Book", "DejaVuSans.ttf"}, {"DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf"}},
      kSystemFontDir);
}

}  // namespace app
