// Starts the game as `rungs` does, runs its first frame (the main menu's first repaint) and
// then writes one byte to the file descriptor FD, so that the parent can time the start-up.
// It leaves at once afterwards: tearing down is not part of starting up.
//
//   bench_first_repaint headless|desktop WxH DATA_DIR FD

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/sdl/headless_backend.h"
#include "platform/sqlite/open_store.h"
#include "size_arg.h"

namespace {

int Fail(const std::string& line) {
  std::fprintf(stderr, "bench_first_repaint: %s\n", line.c_str());
  return 1;
}

app::SceneSources Sources() {
  const std::string assets = RUNGS_SOURCE_ASSETS;
  return {assets + "/scene.json", assets, app::kSystemFontDir};
}

// Runs the start-up over `backend` and its first frame.
template <typename Backend>
int FirstRepaint(Backend& backend, const std::string& dataDir, int fd) {
  std::unique_ptr<platform::KeyValueStore> store;
  auto openStore = [&] {
    platform::OpenedStore opened = platform::OpenStore(dataDir);
    for (const std::string& message : opened.messages)
      std::fprintf(stderr, "%s\n", message.c_str());
    store = std::move(opened.store);
    return store.get();
  };
  std::string error;
  auto session = app::GameSession::Start(backend.GetServices(), Sources(), openStore, &error);
  if (!session) return Fail(error);
  backend.RunFrame(session->Host());
  const char done = 'r';
  if (write(fd, &done, 1) != 1) return Fail("cannot tell the parent");
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: bench_first_repaint headless|desktop WxH DATA_DIR FD");
  const std::string mode = argv[1];
  int width = 0, height = 0;
  if (!bench::ParseSize(argv[2], &width, &height)) return Fail("bad size");
  const std::string dataDir = argv[3];
  const int fd = std::atoi(argv[4]);
  std::string error;
  if (mode == "headless") {
    platform::sdl::HeadlessConfig config;
    config.width = width;
    config.height = height;
    auto backend = platform::sdl::HeadlessBackend::Open(config, &error);
    if (!backend) return Fail(error);
    return FirstRepaint(*backend, dataDir, fd);
  }
  platform::sdl::DesktopConfig config;
  config.width = width;
  config.height = height;
  auto backend = platform::sdl::DesktopBackend::Open(config, &error);
  if (!backend) return Fail(error);
  return FirstRepaint(*backend, dataDir, fd);
}
