/*
 * Checks how a command line becomes options, by feeding argument lists to app::ParseOptions and
 * reading the returned error text and option values. An empty error means the line was accepted,
 * so the accepting tests that go on to compare several values assert that first. Refused lines
 * live in a table of BadCommandLine rows, which the OptionsRejects suite runs as separate tests
 * against the exact message. ParamName builds the name of each of those tests from its row's index
 * and arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "param_name.h"

namespace {

// Taking the vector by value lets a test pass a braced list, including the empty `{}`, straight
// in.
app::ParsedOptions Parse(std::vector<std::string> args) {
  return app::ParseOptions(args);
}

TEST(Options, DefaultsOpenTheWindowAt1280x720) {
  app::ParsedOptions p = Parse({});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.options.headless);
  EXPECT_EQ(p.options.width, 1280);
  EXPECT_EQ(p.options.height, 720);
  EXPECT_EQ(p.options.language, app::Language::Detected);
}

// Values come both as a separate argument (`--seed 42`) and joined with an equals sign
// (`--dt=0.02`), so both spellings are covered by one parse.
TEST(Options, HeadlessRunTakesEveryValue) {
  app::ParsedOptions p =
      Parse({"--headless", "--size", "960x640", "--seed", "42", "--dt=0.02", "--data-dir", "d",
             "--script", "s.txt", "--trace", "t.txt", "--system-language", "pt", "--assets", "a"});
  ASSERT_EQ(p.error, "");
  const app::Options& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 960);
  EXPECT_EQ(o.height, 640);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.traceFile, "t.txt");
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(o.language, app::Language::Portuguese);
}

// `--window` is accepted with either `--headless` or `--dump-layout`, and must leave sizeGiven
// false, since the two sizes are kept in separate fields.
TEST(Options, HeadlessWindowNamesTheWindowNotTheScreen) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--window", "1280x720"},
        std::vector<std::string>{"--dump-layout", "--window=1280x720"}}) {
    app::ParsedOptions p = Parse(args);
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.windowGiven);
    EXPECT_EQ(p.options.windowWidth, 1280);
    EXPECT_EQ(p.options.windowHeight, 720);
    EXPECT_FALSE(p.options.sizeGiven);
  }
}

TEST(Options, DumpsAndInformationFlags) {
  EXPECT_TRUE(Parse({"--dump-layout", "--size", "2400x1080"}).options.dumpLayout);
  EXPECT_TRUE(Parse({"--dump-store", "--data-dir", "x"}).options.dumpStore);
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  EXPECT_TRUE(Parse({"--fullscreen", "--size", "960x640"}).options.fullscreen);
  EXPECT_EQ(Parse({"--system-language", "en"}).options.language, app::Language::English);
}

// One refused command line and the complete message expected for it, compared character for
// character.
struct BadCommandLine {
  std::vector<std::string> args;
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCommandLine; without it a failing case would be printed as raw bytes.
void PrintTo(const BadCommandLine& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << arg << ' ';
}

class OptionsRejects : public testing::TestWithParam<BadCommandLine> {};

TEST_P(OptionsRejects, WithOneLine) {
  app::ParsedOptions p = app::ParseOptions(GetParam().args);
  EXPECT_EQ(p.error, GetParam().error);
  // The comparison above does not stop the test, so this also runs after a mismatch; it catches a
  // line break that has been written into the table's expected text too.
  EXPECT_EQ(p.error.find('\n'), std::string::npos);
}

// Rows sit on the edges of the ranges: 8193 is one past the largest side, and 4294967296 is one
// past the largest seed. A following `--headless` is not swallowed as the value of `--script`,
// whereas `-1` is taken as the value of `--seed` and refused for its range.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsRejects,
    testing::Values(
        BadCommandLine{{"--full-screen"}, "unknown option '--full-screen' (see --help)"},
        BadCommandLine{{"--fullscreen", "--headless"}, "--fullscreen needs the window"},
        BadCommandLine{{"--fullscreen", "--dump-layout"}, "--fullscreen needs the window"},
        BadCommandLine{{"play"}, "unexpected argument 'play' (see --help)"},
        BadCommandLine{{"--size"}, "--size needs a value"},
        BadCommandLine{{"--script", "--headless"}, "--script needs a value"},
        BadCommandLine{{"--size", "960"}, "--size: '960' is not WxH with W and H from 1 to 8192"},
        BadCommandLine{{"--size", "0x640"},
                       "--size: '0x640' is not WxH with W and H from 1 to 8192"},
        BadCommandLine{{"--size", "960x-640"},
                       "--size: '960x-640' is not WxH with W and H from 1 to 8192"},
        BadCommandLine{{"--size", "99999x640"},
                       "--size: '99999x640' is not WxH with W and H from 1 to 8192"},
        BadCommandLine{{"--size", "8193x640"},
                       "--size: '8193x640' is not WxH with W and H from 1 to 8192"},
        BadCommandLine{{"--headless", "--window", "0x720"},
                       "--window: '0x720' is not WxH with W and H from 1 to 8192"},
        BadCommandLine{{"--headless", "--window", "1280x720", "--size", "960x640"},
                       "--size and --window cannot be combined"},
        BadCommandLine{{"--window", "1280x720"},
                       "--window needs --headless or --dump-layout (the window's size is --size)"},
        BadCommandLine{{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 4294967295"},
        BadCommandLine{{"--seed", "4294967296"},
                       "--seed: '4294967296' is not a whole number from 0 to 4294967295"},
        BadCommandLine{{"--headless", "--dt", "0"},
                       "--dt: '0' is not a frame time in seconds above 0 and at most 1"},
        BadCommandLine{{"--headless", "--dt", "nan"},
                       "--dt: 'nan' is not a frame time in seconds above 0 and at most 1"},
        BadCommandLine{{"--headless", "--dt", "0.1s"},
                       "--dt: '0.1s' is not a frame time in seconds above 0 and at most 1"},
        BadCommandLine{{"--system-language", "fr"}, "--system-language: 'fr' is not pt or en"},
        BadCommandLine{{"--data-dir="}, "--data-dir: the path is empty"},
        BadCommandLine{{"--headless=yes"}, "--headless takes no value"},
        BadCommandLine{{"--script", "s.txt"}, "--script needs --headless"},
        BadCommandLine{{"--dt", "0.5"}, "--dt needs --headless"},
        BadCommandLine{{"--dump-layout", "--dump-store"},
                       "--dump-layout and --dump-store cannot be combined"},
        BadCommandLine{{"--headless", "--dump-store", "--script", "s"},
                       "--script cannot be combined with a --dump option"}),
    [](const testing::TestParamInfo<BadCommandLine>& caseInfo) {
      // GoogleTest needs unique names made of letters, digits and underscores. Row 8 joins to
      // `--size 960x-640 ` and becomes `8_size_960x_640`: the leading dashes add nothing after the
      // index's underscore, and the trailing one is trimmed. Inserting a row shifts the index in
      // the names after it.
      std::string words;
      for (const std::string& arg : caseInfo.param.args) words += arg + " ";
      return ParamName(caseInfo.index, words);
    });

}  // namespace
