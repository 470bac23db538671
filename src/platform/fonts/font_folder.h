#pragma once

#include <string>
#include <vector>

namespace platform {

// A face the game draws with: fontconfig's family and style, and the file the scene expects.
struct FontFace {
  std::string family;  // "DejaVu Sans"
  std::string style;   // "Book", "Bold"
  std::string file;    // "DejaVuSans.ttf"
};

struct FoundFontFolder {
  std::string folder;  // empty when no folder holds every face
  std::string error;   // one line: which faces are missing, and where the program looked
};

// The folder that holds every face's file: the one fontconfig names for them, else
// `fallback` when it holds them all.
FoundFontFolder FindFontFolder(const std::vector<FontFace>& faces, const std::string& fallback);

}  // namespace platform
