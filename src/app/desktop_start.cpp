/*
 * Does the windowless half of the desktop's start on a std::async thread and hands the outcome
 * back through a future. Construction launches the work, which checks fonts and scene and then
 * blocks on a promise until the owner says whether a window exists. Only a yes leads on to the
 * data folder's lock and the store. Finish takes the result out of the future, so it can be called
 * once.
 */
#include "app/desktop_start.h"

#include <string>
#include <utility>
#include <vector>

#include "app/game_fonts.h"
#include "platform/sdl/file_check_services.h"
#include "platform/sdl/render/picture_file.h"
#include "platform/sqlite/open_store.h"

namespace app {

namespace {

StartedAhead Refused(StartedAhead::Outcome outcome, std::string problem) {
  StartedAhead started;
  started.outcome = outcome;
  started.problem = std::move(problem);
  return started;
}

// The path of a picture the checks took; empty for none.
std::string PathOf(const platform::TexturePtr& picture) {
  const auto* checked =
      dynamic_cast<const platform::sdl::FileCheckRenderer::Picture*>(picture.get());
  return checked ? checked->Path() : std::string();
}

// The main menu's own pictures (its background first, the one that takes long to read, then
// what stands on it), read on a thread of their own.
std::future<void> ReadOpeningPicturesAhead(const Scene& scene) {
  if (!scene.mainMenu) return {};
  std::vector<std::string> paths;
  if (!scene.mainMenu->backgroundImage.empty())
    paths.push_back(PathOf(scene.mainMenu->backgroundImage.front()));
  for (const MainMenu::Decor& decor : scene.mainMenu->decor) paths.push_back(PathOf(decor.picture));
  // The task owns its strings and never touches the scene, which the caller destroys while the
  // reading may still go on. Destroying the returned future waits for the task.
  return std::async(std::launch::async, [paths = std::move(paths)] {
    for (const std::string& path : paths) {
      if (!path.empty()) platform::sdl::ReadPictureFileAhead(path);
    }
  });
}

StartedAhead StartWithoutTheWindow(const std::string& assetsFolder, const std::string& dataDir,
                                   std::future<bool> windowMade) {
  const platform::FoundFontFolder fonts = FindGameFonts();
  if (fonts.folder.empty()) return Refused(StartedAhead::Outcome::NoFonts, fonts.error);
  const SceneSources sources{assetsFolder + "/scene.json", assetsFolder, fonts.folder};
  StartedAhead started;
  {
    // The scene is declared last and so destroyed first, before the renderer and audio it was
    // loaded with.
    platform::sdl::FileCheckRenderer renderer;
    platform::sdl::FileCheckAudio audio;
    const LoadedScene checked = LoadScene(sources, renderer, audio);
    if (!checked.scene) return Refused(StartedAhead::Outcome::BadScene, checked.error);
    started.openingPictures = ReadOpeningPicturesAhead(*checked.scene);
  }
  if (!windowMade.get()) {
    started.outcome = StartedAhead::Outcome::NoWindow;
    return started;
  }
  std::string error;
  started.lock = platform::DataFolderLock::Acquire(dataDir, &error);
  if (!started.lock) {
    started.outcome = StartedAhead::Outcome::FolderHeld;
    started.problem = error;
    return started;
  }
  platform::OpenedStore opened = platform::OpenStore(dataDir);
  started.store = std::move(opened.store);
  started.storeMessages = std::move(opened.messages);
  started.sources = sources;
  started.outcome = StartedAhead::Outcome::Ready;
  return started;
}

}  // namespace

// window_ is declared before started_, so the promise exists when its future is passed to the
// thread.
DesktopStart::DesktopStart(std::string assetsFolder, std::string dataDir)
    : started_(std::async(std::launch::async, StartWithoutTheWindow, std::move(assetsFolder),
                          std::move(dataDir), window_.get_future())) {}

DesktopStart::~DesktopStart() {
  // Without an answer the thread would block in windowMade.get() and the wait below would never
  // end. After Finish the future is no longer valid.
  TellWindow(false);
  if (started_.valid()) started_.wait();
}

void DesktopStart::TellWindow(bool made) {
  // A promise throws on a second value, so the first answer stands: Finish(false) after WindowMade
  // still lets the store be opened.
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
