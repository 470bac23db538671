#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

#ifdef __EMSCRIPTEN__
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "app/layout_dump.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/web/local_storage.h"
#include "platform/web/probe.h"
#include "platform/web/web_page.h"
#include "platform/web/web_store.h"

namespace {

// The texts of the last repaint, for the browser test.
std::string DrawnTextsJson(const platform::Gui& gui) {
  nlohmann::json texts = nlohmann::json::array();
  for (const platform::DrawnText& drawn : gui.LastRepaintTexts()) {
    texts.push_back({{"x", drawn.rect.x},
                     {"y", drawn.rect.y},
                     {"width", drawn.rect.width},
                     {"height", drawn.rect.height},
                     {"style", drawn.style},
                     {"text", drawn.text}});
  }
  return texts.dump();
}

// In a web page: the canvas is the window, localStorage holds the store and the browser runs
// the frames. Everything is made once and lives as long as the page.
int RunInBrowser() {
  std::string error;
  platform::sdl::DesktopBackend* backend =
      platform::sdl::DesktopBackend::Open({}, &error).release();
  if (!backend) {
    std::cerr << "rungs: cannot draw in the page: " << error << '\n';
    return app::kExitFailure;
  }
  auto* storage = new platform::web::LocalStorage();
  auto* store = new platform::web::WebStore(*storage, "rungs.store", [](const std::string& line) {
    std::cerr << "rungs: " << line << '\n';
  });
  app::GameSession* session =
      app::GameSession::Start(
          backend->GetServices(), {"/assets/scene.json", "/assets", "/fonts"},
          [store] { return store; }, &error)
          .release();
  if (!session) {
    std::cerr << "rungs: " << error << '\n';
    return app::kExitBadInput;
  }
  platform::web::InstallProbe(
      {[session] { return app::DumpLayout(session->GetScene().rectangles); },
       [backend] { return DrawnTextsJson(backend->Gui()); }});
  platform::web::WatchBackGesture();
  platform::web::RunMainLoop([backend, session] {
    backend->RunFrame(session->Host());
    return !backend->QuitRequested();
  });
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  static_cast<void>(argc);
  static_cast<void>(argv);
  return RunInBrowser();
#else
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "rungs: " << parsed.error << '\n';
    return app::kExitBadInput;
  }
  return app::Run(parsed.options);
#endif
}
