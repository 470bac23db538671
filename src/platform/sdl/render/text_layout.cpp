/*
 * Splits text into lines in two steps: cut at each newline, then fill lines word by word within
 * each paragraph. Finished lines are appended together with their widths, so both lists stay in
 * step. The lines are views, so the text must outlive the result.
 */
#include "platform/sdl/render/text_layout.h"

#include <algorithm>

namespace platform::sdl {

namespace {

void AddLine(std::string_view line, int width, TextLines* out) {
  out->lines.push_back(line);
  out->widths.push_back(width);
  out->width = std::max(out->width, width);
}

// Lines of one paragraph; `paragraph` holds no '\n'.
void BreakParagraph(std::string_view paragraph, float wrapWidth,
                    const std::function<int(std::string_view)>& measure, TextLines* out) {
  if (wrapWidth <= 0.0f) {
    AddLine(paragraph, measure(paragraph), out);
    return;
  }
  std::size_t lineStart = 0;
  std::size_t lineEnd = 0;  // end of the last word on the current line
  int lineWidth = 0;
  bool lineHasWord = false;
  std::size_t wordStart = 0;
  // The bound includes the end, so an empty paragraph still passes once and gives one empty line.
  while (wordStart <= paragraph.size()) {
    std::size_t wordEnd = paragraph.find(' ', wordStart);
    if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
    // A line's first word is taken whatever its width, or a word too wide would never be placed.
    if (!lineHasWord) {
      lineStart = wordStart;
      lineEnd = wordEnd;
      lineWidth = measure(paragraph.substr(lineStart, lineEnd - lineStart));
      lineHasWord = true;
    } else {
      // Measured whole from the line's start, so the spaces between words count too.
      const std::string_view candidate = paragraph.substr(lineStart, wordEnd - lineStart);
      const int width = measure(candidate);
      if (static_cast<float>(width) <= wrapWidth) {
        lineEnd = wordEnd;
        lineWidth = width;
      } else {
        // With one unit per character and a wrap width of 5, "aa bb cc" ends a line at "aa bb"
        // (5), as the whole measures 8; the space before "cc" belongs to neither line.
        AddLine(paragraph.substr(lineStart, lineEnd - lineStart), lineWidth, out);
        lineStart = wordStart;
        lineEnd = wordEnd;
        lineWidth = measure(paragraph.substr(lineStart, lineEnd - lineStart));
      }
    }
    wordStart = wordEnd + 1;
  }
  AddLine(paragraph.substr(lineStart, lineEnd - lineStart), lineWidth, out);
}

}  // namespace

TextLines BreakLines(std::string_view text, float wrapWidth,
                     const std::function<int(std::string_view)>& measure) {
  TextLines out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    // Text ending in a newline gets an empty last line: "a\n" gives two lines.
    if (end == std::string_view::npos) {
      BreakParagraph(text.substr(start), wrapWidth, measure, &out);
      return out;
    }
    BreakParagraph(text.substr(start, end - start), wrapWidth, measure, &out);
    start = end + 1;
  }
}

}  // namespace platform::sdl
