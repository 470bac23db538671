#include "app/desktop_start.h"

#include <utility>

#include "app/game_fonts.h"
#include "platform/sdl/file_check_services.h"
#include "platform/sqlite/open_store.h"

namespace app {

namespace {

StartedAhead Refused(StartedAhead::Outcome outcome, std::string problem) {
  StartedAhead started;
  started.outcome = outcome;
  started.problem = std::move(problem);
  return started;
}

StartedAhead StartWithoutTheWindow(const std::string& assetsFolder, const std::string& dataDir,
                                   std::future<bool> windowMade) {
  const platform::FoundFontFolder fonts = FindGameFonts();
  if (fonts.folder.empty()) return Refused(StartedAhead::Outcome::NoFonts, fonts.error);
  const SceneSources sources{assetsFolder + "/scene.json", assetsFolder, fonts.folder};
  {
    platform::sdl::FileCheckRenderer renderer;
    platform::sdl::FileCheckAudio audio;
    const LoadedScene checked = LoadScene(sources, renderer, audio);
    if (!checked.scene) return Refused(StartedAhead::Outcome::BadScene, checked.error);
  }
  if (!windowMade.get()) return Refused(StartedAhead::Outcome::NoWindow, {});
  StartedAhead started;
  std::string error;
  started.lock = platform::DataFolderLock::Acquire(dataDir, &error);
  if (!started.lock) return Refused(StartedAhead::Outcome::FolderHeld, error);
  platform::OpenedStore opened = platform::OpenStore(dataDir);
  started.store = std::move(opened.store);
  started.storeMessages = std::move(opened.messages);
  started.sources = sources;
  started.outcome = StartedAhead::Outcome::Ready;
  return started;
}

}  // namespace

DesktopStart::DesktopStart(std::string assetsFolder, std::string dataDir)
    : started_(std::async(std::launch::async, StartWithoutTheWindow, std::move(assetsFolder),
                          std::move(dataDir), window_.get_future())) {}

DesktopStart::~DesktopStart() {
  TellWindow(false);
  if (started_.valid()) started_.wait();
}

void DesktopStart::TellWindow(bool made) {
  if (told_) return;
  told_ = true;
  window_.set_value(made);
}

void DesktopStart::WindowMade() {
  TellWindow(true);
}

StartedAhead DesktopStart::Finish(bool windowUp) {
  TellWindow(windowUp);
  return started_.get();
}

}  // namespace app
