#pragma once

#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/renderer.h"
#include "platform/texture.h"
#include "platform/types.h"

namespace platform {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The look of one control state: a background picture drawn nine-sliced with the style's
// border, and the text colour.
struct StyleState {
  TexturePtr background;
  ColorRGBA textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// A named text style of a skin.
struct Style {
  std::string name;
  FontPtr font;      // null: the skin's default font
  int fontSize = 0;  // 0: the font's own size
  StyleState normal;
  StyleState hover;
  StyleState active;   // while pressed
  RectOffset border;   // nine-slice border of the background, in picture pixels
  RectOffset padding;  // space between the edge and the text
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  float fixedWidth = 0.0f;   // 0: none
  float fixedHeight = 0.0f;  // 0: none
  bool stretchWidth = true;  // how automatic layout sizes it
  bool stretchHeight = false;
  // Border and padding are authored for the normal picture's height and drawn scaled by the
  // drawn height over it, so a badge's icon stays round at every size (fixed rectangles only).
  bool scaleBorder = false;
};

// The factor a style's border and padding are drawn at in a rectangle `height` pixels high.
float BorderScale(const Style& style, float height);
// Where a control of the style puts its text inside `rect`: the rectangle less the padding.
RectF TextArea(const Style& style, const RectF& rect);

// The set of styles the screens draw with: three built-in ones and a list of custom styles.
class Skin {
 public:
  Skin();

  Style label;
  Style button;
  Style box;
  std::vector<Style> customStyles;
  FontPtr font;  // default font of every style without one

  // Built-in names are "Label", "Button" and "Box" (also lower case). An unknown name answers
  // a visible fallback style and logs one line, once per name.
  Style& Find(const std::string& name);
  const Style* TryFind(const std::string& name) const;

 private:
  Style missing_;
  std::vector<std::string> reported_;
};

}  // namespace platform
