#pragma once

#include <string>
#include <vector>

#include "app/rectangle_registry.h"
#include "app/script.h"
#include "platform/gui/gui.h"
#include "platform/types.h"

namespace app {

// What a script drives: the raw input of the next frames, the frames themselves, and the
// results of the last repaint.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // Raw input for the next frame; positions in screen pixels, origin top-left.
  virtual void PointerDown(Vec2 position) = 0;
  virtual void PointerMove(Vec2 position) = 0;
  virtual void PointerUp(Vec2 position) = 0;
  virtual void KeyDown(const std::string& key) = 0;
  // Runs one frame; false once the game has asked to quit.
  virtual bool RunFrame() = 0;
  virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
  virtual const std::vector<platform::DrawnText>& LastRepaintTexts() const = 0;
};

// Frames between the press and the release of a drag.
inline constexpr int kDragMoveFrames = 8;

// Runs the script's commands in order. Returns the one line `FILE:LINE: what is wrong` for
// the first command that cannot run, empty when the script ran to its end or the game quit.
std::string RunScript(const Script& script, const RectangleRegistry& rectangles,
                      ScriptTarget& target);

// One line per text: "x y w h style text", with line breaks written as \n.
std::string FormatTexts(const std::vector<platform::DrawnText>& texts);

}  // namespace app
