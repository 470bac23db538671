#include "app/run.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/assets_location.h"
#include "app/desktop_start.h"
#include "app/game_fonts.h"
#include "app/game_session.h"
#include "app/layout_dump.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "platform/dummy/memory_store.h"
#include "platform/dummy/tracing_store.h"
#include "platform/fonts/font_folder.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/sdl/headless_backend.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sqlite/data_folder_lock.h"
#include "platform/sqlite/dump_store.h"
#include "platform/sqlite/open_store.h"
#include "platform/trace.h"

namespace app {

namespace {

// Goes to standard error, so that standard output holds nothing but the dumps, the help and the
// version.
void Complain(const std::string& line) {
  std::cerr << "rungs: " << line << '\n';
}

// Standard output closed, full or gone is said like any other output that cannot be written.
int PrintOut(const std::string& text) {
  std::cout << text;
  std::cout.flush();
  if (std::cout) return kExitOk;
  std::cout.clear();
  Complain("standard output: cannot be written in full");
  return kExitBadInput;
}

// Ends the process once everything the player keeps is on disk. Closing the window and the
// sound one by one would wait for SDL's audio thread to wake from its device period (46 ms at
// 22,050 Hz) before the program could go; the system takes all of it back at once.
[[noreturn]] void LeaveAtOnce(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

// The scene's files: the assets beside the program (or --assets) and the fonts the machine
// has. Empty after one line on standard error when either is missing.
std::optional<SceneSources> Sources(const Options& o) {
  const AssetsLocation assets = FindAssets(o.assetsDir, AssetsCandidates(ProgramFolder()));
  if (assets.folder.empty()) {
    Complain(assets.error);
    return std::nullopt;
  }
  const platform::FoundFontFolder fonts = FindGameFonts();
  if (fonts.folder.empty()) {
    Complain(fonts.error);
    return std::nullopt;
  }
  return SceneSources{assets.folder + "/scene.json", assets.folder, fonts.folder};
}

// Empty means that nothing was chosen: OpenHeadless then detects the language itself, while
// RunDesktop hands the empty value on to its backend.
std::optional<platform::SystemLanguage> ChosenLanguage(const Options& o) {
  switch (o.language) {
    case Language::Portuguese:
      return platform::SystemLanguage::Portuguese;
    case Language::English:
      return platform::SystemLanguage::English;
    case Language::Detected:
      break;
  }
  return std::nullopt;
}

// The store the game plays with; the lines about how it was opened go to standard error.
std::unique_ptr<platform::KeyValueStore> OpenGameStore(const std::string& dataDir) {
  platform::OpenedStore opened = platform::OpenStore(dataDir);
  for (const std::string& message : opened.messages) Complain(message);
  return std::move(opened.store);
}

// The headless backend as a script sees it.
class HeadlessTarget : public ScriptTarget {
 public:
  // Keeps references only, so the backend and the session that owns the host have to outlive it.
  HeadlessTarget(platform::sdl::HeadlessBackend& backend, platform::Host& host)
      : backend_(backend), host_(host) {}

  int ScreenWidth() const override { return backend_.Device().ScreenWidth(); }
  int ScreenHeight() const override { return backend_.Device().ScreenHeight(); }
  void PointerDown(Vec2 p) override { backend_.PointerDown(p); }
  void PointerMove(Vec2 p) override { backend_.PointerMove(p); }
  void PointerUp(Vec2 p) override { backend_.PointerUp(p); }
  void KeyDown(const std::string& key) override { backend_.KeyDown(key); }
  // The frame runs first; false then says that a quit has been requested.
  bool RunFrame() override {
    backend_.RunFrame(host_);
    return !backend_.QuitRequested();
  }
  bool SaveScreenshot(const std::string& path, std::string* error) override {
    return backend_.Screenshot(path, error);
  }
  const std::vector<platform::DrawnText>& LastRepaintTexts() const override {
    return backend_.Gui().LastRepaintTexts();
  }

 private:
  platform::sdl::HeadlessBackend& backend_;
  platform::Host& host_;
};

std::unique_ptr<platform::sdl::HeadlessBackend> OpenHeadless(const Options& o,
                                                             platform::Trace* trace) {
  platform::sdl::HeadlessConfig config;
  config.width = o.width;
  config.height = o.height;
  if (o.windowGiven) {
    config.windowWidth = o.windowWidth;
    config.windowHeight = o.windowHeight;
  }
  config.deltaTime = o.dt;
  config.seed = o.seed;
  config.language = ChosenLanguage(o).value_or(platform::sdl::DetectSystemLanguage());
  config.trace = trace;
  std::string error;
  auto backend = platform::sdl::HeadlessBackend::Open(config, &error);
  if (!backend) Complain("cannot start the headless screen: " + error);
  return backend;
}

// One copy of the game per data folder; null (and one line said) when another holds it.
std::unique_ptr<platform::DataFolderLock> LockDataFolder(const Options& o) {
  // The folder stays held while the returned object lives, so the caller keeps it beside the
  // store.
  std::string error;
  auto lock = platform::DataFolderLock::Acquire(o.dataDir, &error);
  if (!lock) Complain(error);
  return lock;
}

int DumpStore(const Options& o) {
  platform::OpenedStore opened = platform::OpenStoreForReading(o.dataDir);
  for (const std::string& message : opened.messages) Complain(message);
  if (!opened.messages.empty()) return kExitFailure;
  std::string text;
  for (const std::string& line : platform::DumpLines(*opened.store)) text += line + '\n';
  return PrintOut(text);
}

int DumpLayout(const Options& o) {
  const std::optional<SceneSources> sources = Sources(o);
  if (!sources) return kExitBadInput;
  auto backend = OpenHeadless(o, nullptr);
  if (!backend) return kExitFailure;
  // Laying out reads settings but must change nothing on disk.
  platform::MemoryStore store;
  std::string error;
  auto session = GameSession::Start(
      backend->GetServices(), *sources, [&] { return &store; }, &error);
  if (!session) {
    Complain(error);
    return kExitBadInput;
  }
  return PrintOut(app::DumpLayout(session->GetScene().rectangles));
}

// Cheap checks come first: a bad script ends the run before the trace file is opened, and missing
// assets or fonts end it before the backend starts. Without --script an empty script is run.
int RunHeadless(const Options& o) {
  Script script;
  if (!o.scriptFile.empty()) {
    ParsedScript parsed = ReadScript(o.scriptFile);
    if (!parsed.error.empty()) {
      Complain(parsed.error);
      return kExitBadInput;
    }
    script = std::move(parsed.script);
  }
  // Declared before the backend and the tracing store, which both use it, so that it is destroyed
  // after them.
  std::unique_ptr<platform::Trace> trace;
  if (!o.traceFile.empty()) {
    std::string error;
    trace = platform::Trace::OpenFile(o.traceFile, &error);
    if (!trace) {
      Complain(o.traceFile + ": cannot be written: " + error);
      return kExitBadInput;
    }
  }
  const std::optional<SceneSources> sources = Sources(o);
  if (!sources) return kExitBadInput;
  auto backend = OpenHeadless(o, trace.get());
  if (!backend) return kExitFailure;
  // Taken once the scene is known to be good: a bad scene touches no data folder.
  std::unique_ptr<platform::DataFolderLock> lock;
  // Start sees only a null store. This flag keeps a refused lock, which is the machine's failure
  // (status 1), apart from a bad scene (status 2).
  bool lockRefused = false;
  std::unique_ptr<platform::KeyValueStore> store;
  std::unique_ptr<platform::TracingStore> traced;
  // Fills the variables above by reference. They are declared lock, store, wrapper, so the wrapper
  // goes first and the store is closed before the folder is released.
  auto openStore = [&]() -> platform::KeyValueStore* {
    lock = LockDataFolder(o);
    lockRefused = lock == nullptr;
    if (lockRefused) return nullptr;
    store = OpenGameStore(o.dataDir);
    if (!trace) return store.get();
    traced = std::make_unique<platform::TracingStore>(*store, *trace);
    return traced.get();
  };
  std::string error;
  auto session = GameSession::Start(backend->GetServices(), *sources, openStore, &error);
  // Tested before the session, because LockDataFolder has already said its line and a second one
  // must not follow.
  if (lockRefused) return kExitFailure;
  if (!session) {
    Complain(error);
    return kExitBadInput;
  }
  HeadlessTarget target(*backend, session->Host());
  if (std::string problem = RunScript(script, session->GetScene().rectangles, target);
      !problem.empty()) {
    Complain(problem);
    return kExitBadInput;
  }
  // Closed by hand to learn whether everything was written; a destructor could not change the exit
  // status.
  if (trace && !trace->Close()) {
    Complain(o.traceFile + ": cannot be written in full");
    return kExitBadInput;
  }
  return kExitOk;
}

int RunDesktop(const Options& o) {
  platform::sdl::DesktopConfig config;
  config.width = o.width;
  config.height = o.height;
  config.sizeFromDisplay = !o.sizeGiven;
  if (o.seedGiven) config.seed = o.seed;
  config.language = ChosenLanguage(o);
  config.fullscreen = o.fullscreen;
  config.verbose = o.verbose;
  const AssetsLocation assets = FindAssets(o.assetsDir, AssetsCandidates(ProgramFolder()));
  if (assets.folder.empty()) {
    Complain(assets.error);
    return kExitBadInput;
  }
  // The fonts, the scene's files and the store are made ready while the window and its GL
  // context are.
  DesktopStart ahead(assets.folder, o.dataDir);
  config.windowMade = [&ahead] { ahead.WindowMade(); };
  std::string error;
  bool sizeRefused = false;
  auto backend = platform::sdl::DesktopBackend::Open(config, &error, &sizeRefused);
  StartedAhead started = ahead.Finish(backend != nullptr);
  if (started.outcome == StartedAhead::Outcome::NoFonts) {
    Complain(started.problem);
    return kExitBadInput;
  }
  if (!backend) {
    Complain("cannot open the window: " + error);
    return sizeRefused ? kExitBadInput : kExitFailure;
  }
  if (started.outcome != StartedAhead::Outcome::Ready) {
    Complain(started.problem);
    return started.outcome == StartedAhead::Outcome::FolderHeld ? kExitFailure : kExitBadInput;
  }
  for (const std::string& message : started.storeMessages) Complain(message);
  // Once the scene is good: a start that stops says only why.
  backend->SetIcon(assets.folder + "/icons/rungs-128.png");
  std::unique_ptr<platform::DataFolderLock> lock = std::move(started.lock);
  std::unique_ptr<platform::KeyValueStore> store = std::move(started.store);
  std::future<void> openingPictures = std::move(started.openingPictures);
  // The scene's files were checked: what the real renderer may still refuse is the machine's
  // (a picture past its largest texture, a font FreeType cannot read).
  auto session = GameSession::Start(
      backend->GetServices(), *started.sources, [&] { return store.get(); }, &error);
  if (!session) {
    Complain(error);
    return kExitBadInput;
  }
  // No frame's sleep after the one that asked to quit.
  for (;;) {
    backend->RunFrame(session->Host());
    if (backend->QuitRequested()) break;
    backend->WaitForNextFrame();
  }
  session.reset();
  store.reset();  // saves what a failed save left pending, or says it cannot
  lock.reset();
  LeaveAtOnce(kExitOk);
}

}  // namespace

int Run(const Options& o) {
  if (o.help) return PrintOut(UsageText());
  if (o.version) return PrintOut(std::string("rungs ") + RUNGS_VERSION + '\n');
  if (o.dumpStore) return DumpStore(o);
  if (o.dumpLayout) return DumpLayout(o);
  if (o.headless) return RunHeadless(o);
  return RunDesktop(o);
}

}  // namespace app
