#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace platform::sdl {

// Text broken into the lines it is drawn as.
struct TextLines {
  std::vector<std::string_view> lines;  // views into the laid-out text
  std::vector<int> widths;
  int width = 0;  // of the widest line
};

// Breaks `text` at every '\n' and, when wrapWidth > 0, greedily at spaces so that each line
// fits wrapWidth; a word wider than the line stands alone on its line. `measure` gives the
// pixel width of one line.
TextLines BreakLines(std::string_view text, float wrapWidth,
                     const std::function<int(std::string_view)>& measure);

}  // namespace platform::sdl
