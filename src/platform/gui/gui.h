#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/style.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/texture.h"
#include "platform/types.h"

namespace platform {

enum class GuiEventType { Layout, MouseDown, MouseDrag, MouseUp, KeyDown, Repaint, Used };

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// Options of an automatic-layout element; a value <= 0 is unset.
struct LayoutOptions {
  float width = 0.0f;
  float height = 0.0f;
  float minWidth = 0.0f;
  float minHeight = 0.0f;
  int expandWidth = -1;  // -1 style's choice, 0 no, 1 yes
  int expandHeight = -1;

  static LayoutOptions Width(float w) {
    LayoutOptions o;
    o.width = w;
    return o;
  }
  static LayoutOptions Height(float h) {
    LayoutOptions o;
    o.height = h;
    return o;
  }
  static LayoutOptions Fixed(float w, float h) {
    LayoutOptions o;
    o.width = w;
    o.height = h;
    return o;
  }
  LayoutOptions& Expand(bool w, bool h) {
    expandWidth = w;
    expandHeight = h;
    return *this;
  }
};

// A text drawn in the last repaint, with its rectangle on the screen.
struct DrawnText {
  RectF rect;
  std::string style;
  std::string text;
};

// What the keyboard can reach in one repaint, in screen pixels: the buttons that take a press
// (in the order they were drawn), the strips a drag goes between (a board's columns) with the
// least height between two ends on one strip, and the control a shortcut key presses.
struct KeyboardTargets {
  std::vector<RectF> buttons;
  std::vector<RectF> lanes;
  float laneStep = 0.0f;
  RectF shortcut;
  bool hasShortcut = false;
};

// The immediate-mode GUI: every control is a call made in each GUI event; the call draws in
// the repaint event and reacts to input in the input events. Coordinates are pixels relative
// to the innermost open group, origin top-left.
class Gui {
 public:
  explicit Gui(Renderer& renderer);
  ~Gui();

  // --- driven by the host -------------------------------------------------------------
  void BeginEvent(GuiEventType type, Vec2 screenPointer, std::string_view key = {});
  void EndEvent();

  // --- event ---------------------------------------------------------------------------
  GuiEventType EventType() const;
  // The pointer of the current event in the coordinates of the innermost group.
  Vec2 MousePosition() const;
  std::string_view EventKey() const;

  // --- skin ----------------------------------------------------------------------------
  void SetSkin(Skin* skin);
  Skin* CurrentSkin() const;
  // Looks a style up by name in the current skin.
  Style& FindStyle(const std::string& name);

  // --- controls ------------------------------------------------------------------------
  void Label(const RectF& rect, std::string_view text, const Style& style);
  // True in the event in which a press that began inside is released inside. Only one
  // control is pressed at a time.
  bool Button(const RectF& rect, std::string_view text, const Style& style);
  std::string TextField(const RectF& rect, const std::string& text, const Style& style);
  void DrawTexture(const RectF& rect, const Texture& texture,
                   ScaleMode mode = ScaleMode::StretchToFill);
  void ClearFocus();

  // --- groups --------------------------------------------------------------------------
  // Opens a clipping group: inside it, (0, 0) is the group's top-left corner.
  void BeginGroup(const RectF& rect);
  void EndGroup();

  // --- transform and colours -----------------------------------------------------------
  // The transform applies to everything drawn after it, in the current group's coordinates.
  const Affine& Matrix() const;
  void SetMatrix(const Affine& matrix);
  // Each composes a new operation that applies after the current transform.
  void RotateAroundPivot(float degrees, Vec2 pivot);
  void ScaleAroundPivot(Vec2 scale, Vec2 pivot);
  ColorRGBA Color() const;  // tint of everything drawn
  void SetColor(ColorRGBA color);
  ColorRGBA ContentColor() const;  // tint of text and pictures only
  void SetContentColor(ColorRGBA color);

  // --- automatic layout ----------------------------------------------------------------
  // Blocks lay their elements out in the current group; sizes are measured in the layout
  // event and used by every later event of the frame.
  void BeginVertical(const LayoutOptions& options = {});
  void EndVertical();
  void BeginHorizontal(const LayoutOptions& options = {});
  void EndHorizontal();
  void FlexibleSpace();
  void Space(float pixels);
  void LayoutLabel(std::string_view text, const Style& style, const LayoutOptions& options = {});
  bool LayoutButton(std::string_view text, const Style& style, const LayoutOptions& options = {});
  // A scrolled area; returns the scroll position after this event.
  Vec2 BeginScrollView(Vec2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                       const LayoutOptions& options = {});
  void EndScrollView();

  // --- keyboard ------------------------------------------------------------------------
  // Declared in the repaint by a screen that reads touches itself: a strip a drag can go
  // between, and the control the shortcut key presses.
  void DeclareLane(const RectF& rect, float step);
  void DeclareShortcut(const RectF& rect);
  // Drawn over everything at the end of every repaint, in screen pixels, until it is set
  // again; an empty rectangle draws none.
  void SetFocusRing(const RectF& screenRect);

  // --- inspection ----------------------------------------------------------------------
  // Texts drawn in the last completed repaint event.
  const std::vector<DrawnText>& LastRepaintTexts() const;
  const KeyboardTargets& LastRepaintTargets() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
