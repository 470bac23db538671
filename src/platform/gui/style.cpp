/*
 * Finds a skin's styles by name and computes where a style puts its text. TryFind answers null for
 * an unknown name, and Find builds on it by adding the fallback style and the log line. TextArea
 * scales the padding by the factor from BorderScale.
 */
#include "platform/gui/style.h"

#include <algorithm>

#include "platform/gui/log_internal.h"

namespace platform {

namespace {

Style Builtin(const char* name, TextAnchor alignment) {
  Style style;
  style.name = name;
  style.alignment = alignment;
  return style;
}

bool Is(const std::string& name, const char* upper, const char* lower) {
  return name == upper || name == lower;
}

}  // namespace

float BorderScale(const Style& style, float height) {
  const Texture* picture = style.normal.background.get();
  // Written as !(height > 0) so that a NaN height also gives 1. A picture 40 high drawn 60 high
  // gives 1.5.
  if (!style.scaleBorder || !picture || picture->Height() <= 0 || !(height > 0.0f)) return 1.0f;
  return height / static_cast<float>(picture->Height());
}

RectF TextArea(const Style& style, const RectF& rect) {
  const float scale = BorderScale(style, rect.height);
  const RectOffset& pad = style.padding;
  const float left = scale * static_cast<float>(pad.left);
  const float top = scale * static_cast<float>(pad.top);
  // At scale 1.5, padding of 10 on both sides leaves 70 of a width of 100, starting 15 in.
  return {rect.x + left, rect.y + top, rect.width - left - scale * static_cast<float>(pad.right),
          rect.height - top - scale * static_cast<float>(pad.bottom)};
}

Skin::Skin()
    : label(Builtin("Label", TextAnchor::UpperLeft)),
      button(Builtin("Button", TextAnchor::MiddleCenter)),
      box(Builtin("Box", TextAnchor::UpperCenter)),
      missing_(Builtin("missing", TextAnchor::MiddleCenter)) {
  // Magenta text marks a control whose style the skin lacks.
  const ColorRGBA magenta{1.0f, 0.0f, 1.0f, 1.0f};
  missing_.normal.textColor = magenta;
  missing_.hover.textColor = magenta;
  missing_.active.textColor = magenta;
}

const Style* Skin::TryFind(const std::string& name) const {
  if (Is(name, "Label", "label")) return &label;
  if (Is(name, "Button", "button")) return &button;
  if (Is(name, "Box", "box")) return &box;
  // Reached after the built-in names, so a custom style called "Button" is never found here; among
  // duplicates the first wins.
  for (const Style& style : customStyles) {
    if (style.name == name) return &style;
  }
  return nullptr;
}

Style& Skin::Find(const std::string& name) {
  // The cast is sound because Find itself is not const, so the style belongs to a modifiable skin.
  if (const Style* found = TryFind(name)) return const_cast<Style&>(*found);
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.push_back(name);
    gui_detail::LogLine("skin: no style named \"" + name + "\"; drawing it in the fallback style");
  }
  return missing_;
}

}  // namespace platform
