#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "test_dir.h"

namespace {

const std::string kSmallScene = std::string(RUNGS_TEST_SOURCE_DIR) + "/tests/app/scenes/small";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The one line a run said, or a description of what else it wrote.
std::string OnlyLine(const std::string& text) {
  if (text.empty() || text.find('\n') != text.size() - 1) return "not one line: [" + text + "]";
  return text;
}

class RunTest : public testing::Test {
 protected:
  app::Options Headless(const std::string& script) {
    app::Options o;
    o.headless = true;
    o.width = 960;
    o.height = 640;
    o.seed = 1;
    o.dt = 0.02f;
    o.dataDir = dir_.Path() + "/data";
    o.scriptFile = dir_.Write("play.txt", script);
    o.traceFile = dir_.Path() + "/trace.txt";
    o.assetsDir = kSmallScene;
    o.language = app::Language::English;
    return o;
  }

  // Runs and keeps what went to standard error.
  int RunCapturing(const app::Options& o) {
    testing::internal::CaptureStderr();
    int status = app::Run(o);
    stderr_ = testing::internal::GetCapturedStderr();
    return status;
  }

  // A second copy of the game on a data folder in use says so and stops; the store is
  // untouched, and the folder once free plays again.
  void ExpectASecondCopyStopsWithOneLine(const app::Options& o) {
    std::filesystem::create_directories(o.dataDir);
    int held = open(o.dataDir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(RunCapturing(o), app::kExitFailure);
    EXPECT_EQ(OnlyLine(stderr_),
              "rungs: another copy of the game is already playing with the data folder " +
                  o.dataDir + "\n");
    EXPECT_FALSE(std::filesystem::exists(o.dataDir + "/store.sqlite3"));
    close(held);
  }

  TestDir dir_;
  std::string stderr_;
};

TEST_F(RunTest, HeadlessScriptWritesTraceTextsAndStore) {
  app::Options o = Headless(
      "wait 2\n"
      "texts " +
      dir_.Path() +
      "/menu.txt\n"
      "tap mainMenu.newGameButton\n"
      "wait 2\n"
      "tap gameplay.playButton\n"
      "wait 300\n"
      "texts " +
      dir_.Path() +
      "/lost.txt\n"
      "screenshot " +
      dir_.Path() + "/lost.png\n");
  ASSERT_EQ(RunCapturing(o), app::kExitOk) << stderr_;

  std::string trace = ReadText(o.traceFile);
  // The menu music, the click, the descent music, and the defeat: a board without rungs
  // never wins level 1.
  std::size_t menuMusic = trace.find("music 0\n");
  std::size_t click = trace.find("effect 1\n");
  std::size_t descent = trace.find("music 6\n");
  std::size_t lost = trace.find("effect 2\n");
  EXPECT_NE(menuMusic, std::string::npos) << trace;
  EXPECT_LT(menuMusic, click) << trace;
  EXPECT_LT(click, descent) << trace;
  EXPECT_LT(descent, lost) << trace;
  EXPECT_NE(trace.find("flush selectedPackage=-1\n"), std::string::npos) << trace;

  std::string menu = ReadText(dir_.Path() + "/menu.txt");
  EXPECT_NE(menu.find(" Button NEW GAME\n"), std::string::npos) << menu;
  EXPECT_NE(menu.find(" ButtonDisabled RESUME GAME\n"), std::string::npos) << menu;
  std::string lostTexts = ReadText(dir_.Path() + "/lost.txt");
  EXPECT_NE(lostTexts.find(" OOPS, YOU LOST.\n"), std::string::npos) << lostTexts;
  EXPECT_TRUE(std::filesystem::file_size(dir_.Path() + "/lost.png") > 0);

  // What the run stored reads back through the dump.
  app::Options dump;
  dump.dumpStore = true;
  dump.dataDir = o.dataDir;
  testing::internal::CaptureStdout();
  EXPECT_EQ(app::Run(dump), app::kExitOk);
  std::string stored = testing::internal::GetCapturedStdout();
  EXPECT_NE(stored.find("savedLevel=1\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("selectedPackage=-1\n"), std::string::npos) << stored;
}

TEST_F(RunTest, BadInputStopsWithOneLineAndStatusTwo) {
  struct Case {
    std::string script;
    std::string traceFile;  // empty: the default
    std::string assetsDir;  // empty: the small scene
    std::string error;
  };
  const std::string script = dir_.Path() + "/play.txt";
  // Nested far deeper than any scene, as a damaged or hostile file might be.
  const std::string deep = dir_.Path() + "/deep";
  std::filesystem::create_directories(deep);
  dir_.Write("deep/scene.json", "{\"mainMenu\": " + std::string(50000, '[') +
                                    std::string(50000, ']') + ", \"more\": 1}");
  const std::vector<Case> cases = {
      Case{"wait 1\ntap mainMenu.start\n", "", "",
           script + ":2: no rectangle named 'mainMenu.start'"},
      Case{"down 100 700\n", "", "", script + ":1: point 100 700 lies outside the 960x640 screen"},
      Case{"wait -3\n", "", "",
           script + ":1: '-3' is not a number of frames (a whole number from 0)"},
      Case{"wait 1\n", dir_.Path() + "/no/such/trace.txt", "",
           dir_.Path() + "/no/such/trace.txt: cannot be written: "},
      Case{"wait 1\n", "", dir_.Path() + "/nowhere",
           dir_.Path() + "/nowhere/scene.json: cannot be read: No such file or directory"},
      Case{"wait 1\n", "", deep,
           deep + "/scene.json: invalid JSON: nested more than 64 levels deep"}};
  for (const Case& c : cases) {
    app::Options o = Headless(c.script);
    o.dataDir += "-" + std::to_string(&c - cases.data());
    if (!c.traceFile.empty()) o.traceFile = c.traceFile;
    if (!c.assetsDir.empty()) o.assetsDir = c.assetsDir;
    EXPECT_EQ(RunCapturing(o), app::kExitBadInput) << c.error;
    // The game's own debug line may come first; the problem is the one line that names it.
    std::size_t at = stderr_.find("rungs: ");
    ASSERT_NE(at, std::string::npos) << stderr_;
    std::string line = stderr_.substr(at);
    std::string expected = "rungs: " + c.error;
    EXPECT_EQ(line.substr(0, expected.size()), expected) << stderr_;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << stderr_;
    // A bad scene stops the run before the stored game is opened.
    if (!c.assetsDir.empty()) {
      EXPECT_FALSE(std::filesystem::exists(o.dataDir));
    }
  }
}

TEST_F(RunTest, DumpStoreOfAnUnreadableStoreFailsAndMovesNothing) {
  std::filesystem::create_directories(dir_.Path() + "/data");
  const std::string file = dir_.Write("data/store.sqlite3", "this is not a database");
  app::Options dump;
  dump.dumpStore = true;
  dump.dataDir = dir_.Path() + "/data";
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunCapturing(dump), app::kExitFailure);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(stderr_.rfind("rungs: ", 0), 0u) << stderr_;
  EXPECT_EQ(ReadText(file), "this is not a database");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path() + "/data"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(RunTest, DumpLayoutPrintsEveryRectangleAndTouchesNoStore) {
  app::Options o;
  o.dumpLayout = true;
  o.width = 960;
  o.height = 640;
  o.assetsDir = kSmallScene;
  o.dataDir = dir_.Path() + "/data";
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunCapturing(o), app::kExitOk) << stderr_;
  std::string layout = testing::internal::GetCapturedStdout();
  // The small scene's buttons: 30 % of 960 wide, centred, inside the full-screen background.
  EXPECT_NE(layout.find("\"mainMenu.newGameButton\": {\n  \"left\": 336,\n  \"top\": 192,\n"
                        "  \"width\": 288,\n  \"height\": 64,\n  \"screenLeft\": 336,\n"
                        "  \"screenTop\": 192,\n  \"group\": \"mainMenu.background\"\n }"),
            std::string::npos)
      << layout;
  EXPECT_NE(layout.find("\"gameplay.lineDrawnHeader[3].body.position\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(o.dataDir));
}

}  // namespace

// Outputs that cannot be written in full, and scripts that are not files of sane size: one
// line naming the file, status 2.
TEST_F(RunTest, OutputsAndScriptsThatCannotBeUsedGiveOneLineAndStatusTwo) {
  const std::string bigScript = dir_.Path() + "/big.txt";
  {
    std::ofstream big(bigScript, std::ios::binary);
    std::string line(1024, '#');
    line += '\n';
    for (int i = 0; i < 16 * 1024 + 1; ++i) big << line;
  }
  struct Case {
    const char* name;
    std::string script;      // the script's text, or empty to name `scriptFile`
    std::string scriptFile;  // empty: the script written from `script`
    std::string traceFile;   // empty: the default
    std::string error;       // what the one line starts with, after "rungs: "
  };
  const std::vector<Case> cases = {
      {"a full disk under the trace", "wait 2\n", "", "/dev/full",
       "/dev/full: cannot be written in full"},
      {"a full disk under a screenshot", "wait 2\nscreenshot /dev/full\n", "", "",
       dir_.Path() + "/play.txt:2: cannot write '/dev/full'"},
      {"a full disk under the texts", "wait 2\ntexts /dev/full\n", "", "",
       dir_.Path() + "/play.txt:2: cannot write '/dev/full'"},
      {"a folder as the script", "", dir_.Path(), "", dir_.Path() + ": not a regular file"},
      {"a device as the script", "", "/dev/zero", "", "/dev/zero: not a regular file"},
      {"a script over 16 MB", "", bigScript, "", bigScript + ": longer than 16 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::Options o = Headless(c.script);
    if (!c.scriptFile.empty()) o.scriptFile = c.scriptFile;
    if (!c.traceFile.empty()) o.traceFile = c.traceFile;
    o.dataDir += "-" + std::to_string(&c - cases.data());
    EXPECT_EQ(RunCapturing(o), app::kExitBadInput);
    std::string line = OnlyLine(stderr_);
    EXPECT_EQ(line.rfind("rungs: " + c.error, 0), 0u) << line;
  }
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// The game's debug line goes to the trace only: a run that goes well says nothing.
TEST_F(RunTest, AHeadlessRunThatGoesWellSaysNothing) {
  for (bool traced : {true, false}) {
    app::Options o = Headless("wait 2\n");
    if (!traced) o.traceFile.clear();
    EXPECT_EQ(RunCapturing(o), app::kExitOk);
    EXPECT_EQ(stderr_, "");
  }
  EXPECT_NE(ReadText(dir_.Path() + "/trace.txt").find("log 960, 640"), std::string::npos);
}

TEST_F(RunTest, ASecondCopyOnTheSameDataFolderStopsWithOneLine) {
  const app::Options o = Headless("wait 2\n");
  ExpectASecondCopyStopsWithOneLine(o);
  EXPECT_EQ(RunCapturing(o), app::kExitOk) << stderr_;
}

namespace {

// A desktop run of the small scene, copied with a window icon so that the icon says nothing.
class DesktopRunTest : public RunTest {
 protected:
  void SetUp() override {
    // The dummy drivers give a window without a display and a mixer without a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    assets_ = dir_.Path() + "/assets";
    std::filesystem::copy(kSmallScene, assets_);
    std::filesystem::create_directory(assets_ + "/icons");
    std::filesystem::copy_file(std::string(RUNGS_TEST_SOURCE_DIR) + "/assets/icons/rungs-128.png",
                               assets_ + "/icons/rungs-128.png");
  }

  app::Options Desktop() const {
    app::Options o;
    o.width = 960;
    o.height = 640;
    o.sizeGiven = true;
    o.seed = 1;
    o.dataDir = dir_.Path() + "/data";
    o.assetsDir = assets_;
    o.language = app::Language::English;
    return o;
  }

  std::string assets_;
};

}  // namespace

// What the desktop's start checks beside the window stops it as it would have stopped it
// after: one line, and the data folder as it was.
TEST_F(DesktopRunTest, AStartThatCannotGoOnIsOneLineAndLeavesTheDataFolder) {
  struct Case {
    const char* name;
    std::function<void(app::Options&)> spoil;
    int status;
    std::string line;  // how the one line begins
  };
  const std::string scene = assets_ + "/scene.json";
  const std::string picture = assets_ + "/menu.png";
  const std::vector<Case> cases = {
      {"no assets", [&](app::Options& o) { o.assetsDir = dir_.Path() + "/nowhere"; },
       app::kExitBadInput, "rungs: "},
      {"a scene that is no JSON", [&](app::Options&) { dir_.Write("assets/scene.json", "{"); },
       app::kExitBadInput, "rungs: " + scene + ": invalid JSON"},
      {"a picture of the scene cut short",
       [&](app::Options&) { std::filesystem::resize_file(picture, 40); }, app::kExitBadInput,
       "rungs: " + scene + ": "},
      {"a clip of the scene that is no sound",
       [&](app::Options&) { dir_.Write("assets/clip3.wav", "no sound"); }, app::kExitBadInput,
       "rungs: " + scene + ": "},
  };
  for (const Case& c : cases) {
    const std::string kept = dir_.Path() + "/kept";
    std::filesystem::copy(assets_, kept, std::filesystem::copy_options::recursive);
    app::Options o = Desktop();
    c.spoil(o);
    EXPECT_EQ(RunCapturing(o), c.status) << c.name;
    EXPECT_EQ(stderr_.rfind(c.line, 0), 0u) << c.name << ": " << stderr_;
    EXPECT_EQ(stderr_.find('\n'), stderr_.size() - 1) << c.name << ": " << stderr_;
    EXPECT_FALSE(std::filesystem::exists(o.dataDir)) << c.name;
    std::filesystem::remove_all(assets_);
    std::filesystem::rename(kept, assets_);
  }
}

TEST_F(DesktopRunTest, ASecondCopyOnTheSameDataFolderStopsWithOneLine) {
  ExpectASecondCopyStopsWithOneLine(Desktop());
}

namespace {

// Runs with standard output on a full disk; returns the status and what standard error got.
int RunIntoFullDisk(const app::Options& o, std::string* errors) {
  std::fflush(stdout);
  const int saved = dup(1);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  dup2(full, 1);
  close(full);
  testing::internal::CaptureStderr();
  const int status = app::Run(o);
  *errors = testing::internal::GetCapturedStderr();
  std::cout.clear();
  std::fflush(stdout);
  std::clearerr(stdout);
  dup2(saved, 1);
  close(saved);
  return status;
}

}  // namespace

// Whatever the program prints, a standard output that takes none of it is one line and status 2.
TEST_F(RunTest, StandardOutputThatCannotBeWrittenGivesOneLineAndStatusTwo) {
  const std::string data = dir_.Path() + "/data";
  {
    app::Options play = Headless("wait 2\ntap mainMenu.newGameButton\nwait 2\n");
    play.dataDir = data;
    ASSERT_EQ(RunCapturing(play), app::kExitOk) << stderr_;
  }
  app::Options help;
  help.help = true;
  app::Options version;
  version.version = true;
  app::Options dumpStore;
  dumpStore.dumpStore = true;
  dumpStore.dataDir = data;
  app::Options dumpLayout;
  dumpLayout.dumpLayout = true;
  dumpLayout.assetsDir = kSmallScene;
  dumpLayout.dataDir = dir_.Path() + "/untouched";
  const std::vector<std::pair<const char*, app::Options>> cases = {{"--help", help},
                                                                   {"--version", version},
                                                                   {"--dump-store", dumpStore},
                                                                   {"--dump-layout", dumpLayout}};
  for (const auto& [name, options] : cases) {
    SCOPED_TRACE(name);
    std::string errors;
    EXPECT_EQ(RunIntoFullDisk(options, &errors), app::kExitBadInput);
    EXPECT_EQ(OnlyLine(errors), "rungs: standard output: cannot be written in full\n");
  }
}
