/*
 * Parses short scripts and runs them against a fake target that logs inputs, frames and
 * screenshots in one list, so a test can compare their exact order. Taps find their rectangles
 * through a registry holding a window and a button nested in it. A run gives an empty string on
 * success or when the target quits, and otherwise one line naming the script and its line number.
 * The fake keeps its log and frame count between runs within a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "test_dir.h"

namespace {

// Streaming drops trailing zeros, so 130.0 is logged as "130"; std::to_string would give
// "130.000000".
std::string Point(Vec2 p) {
  std::ostringstream s;
  s << p.x << "," << p.y;
  return s.str();
}

// Writes down what the script asked, one word per call; "|" marks a frame.
class FakeTarget : public app::ScriptTarget {
 public:
  int ScreenWidth() const override { return 960; }
  int ScreenHeight() const override { return 640; }
  void PointerDown(Vec2 p) override { calls.push_back("down " + Point(p)); }
  void PointerMove(Vec2 p) override { calls.push_back("move " + Point(p)); }
  void PointerUp(Vec2 p) override { calls.push_back("up " + Point(p)); }
  void KeyDown(const std::string& key) override { calls.push_back("key " + key); }
  bool RunFrame() override {
    calls.push_back("|");
    // False means quit. The count rises first, so with quitAfter at 3 the third frame is the one
    // that returns false.
    return ++frames < quitAfter;
  }
  bool SaveScreenshot(const std::string& path, std::string* error) override {
    calls.push_back("screenshot " + path);
    *error = "disk full";
    // The error text is set on both outcomes, so only the return value tells whether the
    // screenshot worked.
    return screenshotWorks;
  }
  const std::vector<platform::DrawnText>& LastRepaintTexts() const override { return texts; }

  std::vector<std::string> calls;
  int frames = 0;
  int quitAfter = 1 << 30;
  bool screenshotWorks = true;
  std::vector<platform::DrawnText> texts;
};

class ScriptRunnerTest : public testing::Test {
 protected:
  ScriptRunnerTest() {
    window_.Set({100, 50, 400, 300});
    button_.Set({10, 20, 41, 31});  // odd sizes: the centre takes the integer half
    registry_.Add("box.window", &window_);
    registry_.Add("box.button", &button_, "box.window");
  }

  // Uses EXPECT because GoogleTest's ASSERT macros need a function that returns void. The name
  // play.txt is what the expected errors begin with.
  std::string Run(const std::string& text) {
    app::ParsedScript parsed = app::ParseScript("play.txt", text);
    EXPECT_EQ(parsed.error, "");
    return app::RunScript(parsed.script, registry_, target_);
  }

  // Declared before the registry, which is given their addresses, so they are destroyed after it.
  GUIClass::Rectangle window_, button_;
  app::RectangleRegistry registry_;
  FakeTarget target_;
};

TEST_F(ScriptRunnerTest, EachInputGoesDownInItsOwnFrame) {
  EXPECT_EQ(Run("wait 2\ndown 1 2\nmove 3 4\nup 5 6\nkey escape\n"), "");
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"|", "|", "down 1,2", "|", "move 3,4", "|",
                                                     "up 5,6", "|", "key escape", "|"}));
}

TEST_F(ScriptRunnerTest, TapPressesTheCentreOfTheRectangleAsDrawnInItsGroup) {
  EXPECT_EQ(Run("tap box.button"), "");
  // 100 + 10 + 41 div 2, 50 + 20 + 31 div 2.
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"down 130,85", "|", "up 130,85", "|"}));
}

TEST_F(ScriptRunnerTest, DragMovesOverSeveralFramesAndEndsAtItsEnd) {
  EXPECT_EQ(Run("drag 100 200 180 240"), "");
  // One down, the moves and one up, each followed by a frame mark, make two entries per input.
  ASSERT_EQ(target_.calls.size(), 2u * (app::kDragMoveFrames + 2));
  EXPECT_EQ(target_.calls.front(), "down 100,200");
  // The drag covers 80 by 40, and the first move has gone 10 by 5, an eighth of the way.
  EXPECT_EQ(target_.calls[2], "move 110,205");
  // From the end backwards the log holds a frame mark, the up, another mark and then the last
  // move, hence minus 4.
  EXPECT_EQ(target_.calls[target_.calls.size() - 4], "move 180,240");
  EXPECT_EQ(target_.calls[target_.calls.size() - 2], "up 180,240");
}

TEST_F(ScriptRunnerTest, QuittingEndsTheScriptWithoutError) {
  target_.quitAfter = 3;
  EXPECT_EQ(Run("wait 10\ntexts never.txt\n"), "");
  // The wait asked for ten frames; a count of 3 shows that it was cut short.
  EXPECT_EQ(target_.frames, 3);
}

TEST_F(ScriptRunnerTest, ErrorsNameTheScriptLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  for (Case c :
       {Case{"wait 1\ntap box.nothing", "play.txt:2: no rectangle named 'box.nothing'"},
        Case{"down 960 10", "play.txt:1: point 960 10 lies outside the 960x640 screen"},
        Case{"\ndrag 1 1 5 640", "play.txt:2: point 5 640 lies outside the 960x640 screen"},
        Case{"screenshot x.png", "play.txt:1: cannot write 'x.png': disk full"},
        Case{"texts no/such/dir/t.txt", "play.txt:1: cannot write 'no/such/dir/t.txt'"}}) {
    target_.screenshotWorks = false;
    EXPECT_EQ(Run(c.script), c.error);
  }
}

TEST_F(ScriptRunnerTest, TextsFileHasOneLinePerDrawnText) {
  TestDir dir;
  // The rows cover a fractional size, a line break with a backslash, and an empty style with an
  // empty text.
  target_.texts = {{{10, 20, 300, 40.5f}, "Button", "NEW GAME"},
                   {{0, 0, 8, 8}, "Message", "two\nlines \\ here"},
                   {{1, 2, 3, 4}, "", ""}};
  EXPECT_EQ(Run("texts " + dir.Path() + "/t.txt"), "");
  std::ifstream in(dir.Path() + "/t.txt");
  std::stringstream text;
  text << in.rdbuf();
  // A line break is written as backslash and n, and a backslash is doubled, which keeps each text
  // on one line. An empty style becomes "-" so that the columns stay in place, and the empty text
  // leaves a trailing space.
  EXPECT_EQ(text.str(),
            "10 20 300 40.5 Button NEW GAME\n"
            "0 0 8 8 Message two\\nlines \\\\ here\n"
            "1 2 3 4 - \n");
}

}  // namespace
