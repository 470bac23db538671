/*
 * Feeds script text to the parser and checks both outcomes: a list of commands that remember their
 * source lines, or one error string. An empty error means the text was accepted. Accepted text is
 * checked command by command, and rejected text through a table of bad lines whose whole message
 * must match. A path that cannot be read must give its error through the same field.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/script.h"
#include "param_name.h"

namespace {

TEST(Script, ReadsEveryCommandWithItsLine) {
  app::ParsedScript p = app::ParseScript("play.txt",
                                         "# start\n"
                                         "wait 3\n"
                                         "\n"
                                         "down 10 20.5   # finger on column 0\n"
                                         "move 11 21\r\n"
                                         "up 12 22\n"
                                         "tap gameplay.lineDrawnHeader[2].line\n"
                                         "drag 1 2 3 4\n"
                                         "key escape\n"
                                         "key shift+tab\n"
                                         "screenshot shot#1.png\n"
                                         "texts menu.txt");
  ASSERT_EQ(p.error, "");
  const auto& c = p.script.commands;
  // Twelve lines less the comment and the blank one leave ten commands. The assertion ends the
  // test on another count, before the indexing below could run past the end.
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].kind, app::CommandKind::Wait);
  EXPECT_EQ(c[0].frames, 3);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, app::CommandKind::Down);
  EXPECT_EQ(c[1].from, (Vec2{10, 20.5f}));
  // Lines count from 1 and skipped ones still count: the comment is 1, the wait 2, the blank 3, so
  // this is 4.
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].kind, app::CommandKind::Move);
  EXPECT_EQ(c[3].kind, app::CommandKind::Up);
  EXPECT_EQ(c[4].kind, app::CommandKind::Tap);
  EXPECT_EQ(c[4].argument, "gameplay.lineDrawnHeader[2].line");
  EXPECT_EQ(c[5].kind, app::CommandKind::Drag);
  EXPECT_EQ(c[5].from, (Vec2{1, 2}));
  EXPECT_EQ(c[5].to, (Vec2{3, 4}));
  EXPECT_EQ(c[6].kind, app::CommandKind::Key);
  EXPECT_EQ(c[7].argument, "shift+tab");
  // A # inside a word stays part of it, while the one after spaces on the down line starts a
  // comment.
  EXPECT_EQ(c[8].argument, "shot#1.png");
  EXPECT_EQ(c[9].kind, app::CommandKind::Texts);
  // The last line has no newline and is still read.
  EXPECT_EQ(c[9].line, 12);
}

struct BadLine {
  const char* text;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine;
// failures then show the script text.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.text;
}

class ScriptRejects : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptRejects, NamingFileAndLine) {
  app::ParsedScript p = app::ParseScript("s.txt", std::string("wait 1\n") + GetParam().text);
  EXPECT_EQ(p.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRejects,
    testing::Values(
        BadLine{"jump 1", "s.txt:2: unknown command 'jump'"},
        BadLine{"wait", "s.txt:2: expected 'wait N'"},
        BadLine{"wait 1 2", "s.txt:2: expected 'wait N'"},
        BadLine{"wait -1", "s.txt:2: '-1' is not a number of frames (a whole number from 0)"},
        BadLine{"wait 1.5", "s.txt:2: '1.5' is not a number of frames (a whole number from 0)"},
        BadLine{"down 10", "s.txt:2: expected 'down X Y'"},
        BadLine{"up x 3", "s.txt:2: 'x' is not a pixel coordinate (a number from 0)"},
        BadLine{"move 3 -4", "s.txt:2: '-4' is not a pixel coordinate (a number from 0)"},
        BadLine{"drag 1 2 3 inf", "s.txt:2: 'inf' is not a pixel coordinate (a number from 0)"},
        BadLine{"key f1",
                "s.txt:2: unknown key 'f1' (escape, tab, shift+tab, left, right, up, "
                "down, enter, space or p)"},
        BadLine{"key Enter",
                "s.txt:2: unknown key 'Enter' (escape, tab, shift+tab, left, right, "
                "up, down, enter, space or p)"},
        BadLine{"tap", "s.txt:2: expected 'tap PATH'"},
        BadLine{"texts a b", "s.txt:2: expected 'texts FILE'"}),
    [](const testing::TestParamInfo<BadLine>& caseInfo) {
      // Test names must be unique and cannot hold the spaces and signs of these texts, hence the
      // index and the conversion.
      return ParamName(caseInfo.index, caseInfo.param.text);
    });

TEST(Script, MissingFileIsOneLine) {
  app::ParsedScript p = app::ReadScript("no/such/script.txt");
  // Searching back from position 0 matches only at the start, which leaves the reason after the
  // prefix open.
  EXPECT_EQ(p.error.rfind("no/such/script.txt: cannot be read: ", 0), 0u) << p.error;
}

}  // namespace
