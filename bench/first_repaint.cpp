// Starts the game as `rungs --headless` does (the fontconfig lookup included), runs its first
// frame (the main menu's first repaint) and then writes one byte to the file descriptor FD, so
// that the parent can time the start-up. It leaves at once afterwards: tearing down is not
// part of starting up. (In a window the real program is timed: see window_shown.cpp.)
//
//   bench_first_repaint headless WxH DATA_DIR FD

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_fonts.h"
#include "app/game_session.h"
#include "platform/sdl/headless_backend.h"
#include "platform/sqlite/open_store.h"
#include "size_arg.h"

namespace {

int Fail(const std::string& line) {
  std::fprintf(stderr, "bench_first_repaint: %s\n", line.c_str());
  return 1;
}

int Headless(int width, int height, const std::string& dataDir, int fd) {
  const platform::FoundFontFolder fonts = app::FindGameFonts();
  if (fonts.folder.empty()) return Fail(fonts.error);
  const std::string assets = RUNGS_SOURCE_ASSETS;
  const app::SceneSources sources{assets + "/scene.json", assets, fonts.folder};
  platform::sdl::HeadlessConfig config;
  config.width = width;
  config.height = height;
  std::string error;
  auto backend = platform::sdl::HeadlessBackend::Open(config, &error);
  if (!backend) return Fail(error);
  std::unique_ptr<platform::KeyValueStore> store;
  auto openStore = [&] {
    platform::OpenedStore opened = platform::OpenStore(dataDir);
    for (const std::string& message : opened.messages)
      std::fprintf(stderr, "%s\n", message.c_str());
    store = std::move(opened.store);
    return store.get();
  };
  auto session = app::GameSession::Start(backend->GetServices(), sources, openStore, &error);
  if (!session) return Fail(error);
  backend->RunFrame(session->Host());
  const char done = 'r';
  if (write(fd, &done, 1) != 1) return Fail("cannot tell the parent");
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::string(argv[1]) != "headless")
    return Fail("usage: bench_first_repaint headless WxH DATA_DIR FD");
  int width = 0, height = 0;
  if (!bench::ParseSize(argv[2], &width, &height)) return Fail("bad size");
  return Headless(width, height, argv[3], std::atoi(argv[4]));
}
