#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_loader.h"
#include "platform/sqlite/data_folder_lock.h"
#include "platform/store.h"

namespace app {

// What the desktop's start made ready without a window.
struct StartedAhead {
  enum class Outcome {
    Ready,       // `sources` good, `lock` held and `store` open
    NoFonts,     // `problem` says which
    BadScene,    // `problem` is the scene's one line
    FolderHeld,  // another copy plays on the data folder: `problem`
    NoWindow,    // no window came: nothing was opened
  };
  Outcome outcome = Outcome::NoWindow;
  std::string problem;
  std::optional<SceneSources> sources;
  std::unique_ptr<platform::DataFolderLock> lock;
  std::unique_ptr<platform::KeyValueStore> store;
  std::vector<std::string> storeMessages;  // how the store was opened, when not plainly
  // The main menu's pictures being read (platform::sdl::ReadPictureFileAhead), for its first
  // frame to take; the renderer waits for them by itself.
  std::future<void> openingPictures;
};

// The part of the desktop's start that needs no window, on a thread of its own while SDL
// starts its video and makes the window and its GL context: the fonts looked up, the scene
// file read and every file it names checked (platform::sdl::FileCheckRenderer), and the main
// menu's pictures read beside what follows; then, once
// the scene is known to be good and a window exists, the data folder locked and the store
// opened. So a bad scene, a second copy and a machine with no display leave the data folder
// as they found it, and the main thread then only loads the scene over the real renderer.
class DesktopStart {
 public:
  // Begins at once. `dataDir` empty: the default data folder.
  DesktopStart(std::string assetsFolder, std::string dataDir);
  // Waits for the thread; what it opened and nobody took is closed.
  ~DesktopStart();
  DesktopStart(const DesktopStart&) = delete;
  DesktopStart& operator=(const DesktopStart&) = delete;

  // The window exists: the store may be opened once the scene is good. Called on the thread
  // that calls Finish.
  void WindowMade();
  // Waits for the thread. `windowUp` false (and no WindowMade before): no store is opened.
  StartedAhead Finish(bool windowUp);

 private:
  void TellWindow(bool made);

  std::promise<bool> window_;
  bool told_ = false;
  std::future<StartedAhead> started_;
};

}  // namespace app
