#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/gui.h"
#include "platform/texture.h"
#include "platform/types.h"

// Holder of the layout types and of the global input gate.
class GUIClass {
 public:
  // The input gate: false while a modal window (message box, dialog, help) is open.
  static bool active;

  enum class ModeType : int32_t { PIXELS = 0, PERCENT = 1 };
  enum class HorizontalAlignmentType : int32_t { LEFT = 0, CENTER = 1, RIGHT = 2 };
  enum class VerticalAlignmentType : int32_t { TOP = 0, CENTER = 1, BOTTOM = 2 };

  class Rectangle;
  class RadioGroup;
};

// An on-screen element: authored layout parameters and the integer pixel rectangle computed
// from them against a parent size.
class GUIClass::Rectangle {
 public:
  ModeType positionMode = ModeType::PIXELS;
  HorizontalAlignmentType horizontalAlignment = HorizontalAlignmentType::LEFT;
  VerticalAlignmentType verticalAlignment = VerticalAlignmentType::TOP;
  float left = 0.0f;
  float top = 0.0f;
  ModeType sizeMode = ModeType::PIXELS;
  float width = 0.0f;
  float height = 0.0f;
  bool invertedX = false;
  bool invertedY = false;
  std::string style = "Label";
  float minWidth = 0.0f;
  float minHeight = 0.0f;
  int32_t realLeft = 0;
  int32_t realTop = 0;
  int32_t realWidth = 0;
  int32_t realHeight = 0;

  // --- layout ----------------------------------------------------------------------------
  void CalculateSize(int parentWidth, int parentHeight);
  // Uses the computed size, so the rectangle must be sized first.
  void CalculatePosition(int parentWidth, int parentHeight);
  void Calculate(int parentWidth, int parentHeight);
  void SetRatioByHeight(float ratio);
  void Centralize(int parentWidth, int parentHeight);
  void SetCenter(Vec2 newCenter);
  void Set(RectF rect);

  // --- computed rectangle ----------------------------------------------------------------
  RectF Get() const;
  int Left() const { return realLeft; }
  int Top() const { return realTop; }
  int Width() const { return realWidth; }
  int Height() const { return realHeight; }
  int Right() const;
  int Bottom() const;
  Vec2 Center() const;
  float CenterX() const;
  float CenterY() const;
  float GetYPerc(float perc) const;
  // True once each time the pointer of the current GUI event enters the rectangle.
  bool MouseOver();

  // --- drawing (from DrawGui only) -------------------------------------------------------
  void DrawLabel(const std::string& caption) const;
  void DrawLabel(const std::string& caption, const std::string& style) const;
  bool DrawButton(const std::string& caption) const;
  // Closed gate: painted as a label in the rectangle's own style and never pressed.
  bool DrawButton(const std::string& caption, const std::string& style) const;
  // Works whatever the gate; for the controls of the modal windows themselves.
  bool ForceButton(const std::string& caption) const;
  void DrawPicture(const platform::TexturePtr& texture,
                   platform::ScaleMode mode = platform::ScaleMode::ScaleToFit) const;
  std::string DrawField(const std::string& text) const;

 private:
  void Constraints();

  bool mouseOverAux = false;
};
