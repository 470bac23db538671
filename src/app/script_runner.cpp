/*
 * Plays a parsed script against a ScriptTarget. RunScript makes a Runner for a single run, which
 * executes the commands in order: pointer and key commands hand over raw input and then run frames
 * so that the target can act on it, while screenshots and text dumps run no frame of their own.
 * The first error stops the run and is returned with its line, whereas a quit reported by RunFrame
 * ends it with an empty result. FormatTexts produces the text dump.
 */
#include "app/script_runner.h"

#include <charconv>
#include <fstream>

namespace app {

namespace {

// The shortest text that reads back as the same float ("12", "12.5").
std::string Number(float value) {
  // Room enough for the shortest form of any float. std::to_chars writes no terminator, hence the
  // string built from the two ends.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

// Keeps each text on one output line. Backslashes are doubled so that a real line break (\n) stays
// distinct from a typed backslash followed by n (\\n).
std::string EscapeText(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\\') {
      escaped += "\\\\";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

class Runner {
 public:
  // Only references are kept, so all three arguments must outlive the Runner.
  Runner(const Script& script, const RectangleRegistry& rectangles, ScriptTarget& target)
      : script_(script), rectangles_(rectangles), target_(target) {}

  std::string Run() {
    for (const ScriptCommand& command : script_.commands) {
      // Set before the command runs, because Fail puts this line number into its message.
      line_ = command.line;
      Execute(command);
      if (!error_.empty()) return error_;
      if (quit_) break;
    }
    return {};
  }

 private:
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = script_.file + ":" + std::to_string(line_) + ": " + what;
  }

  // Tests the upper bounds only: the parser refuses negative coordinates and Tap checks its own.
  // The bounds are exclusive, so on a screen 800 wide 799.5 passes and 800 fails.
  bool OnScreen(Vec2 p) {
    if (p.x < static_cast<float>(target_.ScreenWidth()) &&
        p.y < static_cast<float>(target_.ScreenHeight()))
      return true;
    Fail("point " + Number(p.x) + " " + Number(p.y) + " lies outside the " +
         std::to_string(target_.ScreenWidth()) + "x" + std::to_string(target_.ScreenHeight()) +
         " screen");
    return false;
  }

  // A count of 0 runs nothing, and once the target has quit no further frame is run, even in the
  // middle of a tap or drag.
  void Frames(int count) {
    for (int i = 0; i < count && !quit_; ++i) quit_ = !target_.RunFrame();
  }

  void Tap(const std::string& path) {
    const RectangleRegistry::Entry* entry = rectangles_.Find(path);
    if (!entry) return Fail("no rectangle named '" + path + "'");
    // The same centre the game uses: the corner plus the integer half of the size.
    RectF screen = rectangles_.ScreenRect(*entry);
    Vec2 centre{screen.x + static_cast<float>(entry->rectangle->realWidth / 2),
                screen.y + static_cast<float>(entry->rectangle->realHeight / 2)};
    if (centre.x < 0.0f || centre.y < 0.0f)
      return Fail("the centre of '" + path + "' lies outside the screen");
    if (!OnScreen(centre)) return;
    target_.PointerDown(centre);
    // Press and release go to separate frames, so the target sees the pointer held for one frame.
    Frames(1);
    target_.PointerUp(centre);
    Frames(1);
  }

  void Drag(Vec2 from, Vec2 to) {
    // Both ends are checked before the press, so a bad end point cannot leave the pointer held
    // down.
    if (!OnScreen(from) || !OnScreen(to)) return;
    target_.PointerDown(from);
    Frames(1);
    for (int i = 1; i <= kDragMoveFrames; ++i) {
      // Runs from 1/8 to 1: a drag from x 0 to x 80 moves to 10, 20 and so on up to 80. With the
      // press and the release that makes 10 frames.
      float t = static_cast<float>(i) / static_cast<float>(kDragMoveFrames);
      target_.PointerMove(from + (to - from) * t);
      Frames(1);
    }
    target_.PointerUp(to);
    Frames(1);
  }

  void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so the test below also catches a failure in the last write, such
    // as a full disk.
    out.close();
    if (!out) Fail("cannot write '" + path + "'");
  }

  void Execute(const ScriptCommand& c) {
    switch (c.kind) {
      case CommandKind::Wait:
        return Frames(c.frames);
      case CommandKind::Down:
      case CommandKind::Move:
      case CommandKind::Up:
        if (!OnScreen(c.from)) return;
        if (c.kind == CommandKind::Down) target_.PointerDown(c.from);
        if (c.kind == CommandKind::Move) target_.PointerMove(c.from);
        if (c.kind == CommandKind::Up) target_.PointerUp(c.from);
        return Frames(1);
      case CommandKind::Tap:
        return Tap(c.argument);
      case CommandKind::Drag:
        return Drag(c.from, c.to);
      case CommandKind::Key:
        target_.KeyDown(c.argument);
        return Frames(1);
      case CommandKind::Screenshot: {
        std::string error;
        if (!target_.SaveScreenshot(c.argument, &error))
          Fail("cannot write '" + c.argument + "': " + error);
        return;
      }
      case CommandKind::Texts:
        return WriteFile(c.argument, FormatTexts(target_.LastRepaintTexts()));
    }
  }

  const Script& script_;
  const RectangleRegistry& rectangles_;
  ScriptTarget& target_;
  int line_ = 0;
  bool quit_ = false;
  std::string error_;
};

}  // namespace

std::string FormatTexts(const std::vector<platform::DrawnText>& texts) {
  std::string out;
  for (const platform::DrawnText& t : texts) {
    // An empty style becomes "-" so that the field is still there: "10 20 100 12.5 - Hi".
    out += Number(t.rect.x) + " " + Number(t.rect.y) + " " + Number(t.rect.width) + " " +
           Number(t.rect.height) + " " + (t.style.empty() ? "-" : t.style) + " " +
           EscapeText(t.text) + "\n";
  }
  return out;
}

std::string RunScript(const Script& script, const RectangleRegistry& rectangles,
                      ScriptTarget& target) {
  return Runner(script, rectangles, target).Run();
}

}  // namespace app
