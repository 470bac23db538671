#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <variant>

#include "app/game_session.h"
#include "app/layout_dump.h"
#include "platform/gui/style.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/web/local_storage.h"
#include "platform/web/probe.h"
#include "platform/web/store_watch.h"
#include "platform/web/web_device.h"
#include "platform/web/web_page.h"
#include "platform/web/web_store.h"

namespace {

// The screen the page chose for the canvas (Module.rungsScreen), in pixels.
// clang-format off
EM_JS(int, rungs_page_screen_width, (), { return Module['rungsScreen'] ? Module['rungsScreen'].width : 1280; });
EM_JS(int, rungs_page_screen_height, (), { return Module['rungsScreen'] ? Module['rungsScreen'].height : 720; });
// clang-format on

// The texts of the last repaint, for the browser test: what the headless `texts` command
// writes, with the font's pixel size and the size the text takes inside the style's padding.
std::string DrawnTextsJson(platform::Gui& gui, platform::Renderer& renderer) {
  nlohmann::json texts = nlohmann::json::array();
  const platform::Skin* skin = gui.CurrentSkin();
  for (const platform::DrawnText& drawn : gui.LastRepaintTexts()) {
    nlohmann::json text = {{"x", drawn.rect.x},         {"y", drawn.rect.y},
                           {"width", drawn.rect.width}, {"height", drawn.rect.height},
                           {"style", drawn.style},      {"text", drawn.text}};
    const platform::Style* style = skin ? skin->TryFind(drawn.style) : nullptr;
    const platform::Font* font =
        style ? (style->font ? style->font.get() : skin->font.get()) : nullptr;
    if (font) {
      // As the GUI lays the text out: a style that scales its border scales its padding too.
      const RectF inner = platform::TextArea(*style, drawn.rect);
      const float innerWidth = inner.width;
      const float innerHeight = inner.height;
      const auto size =
          renderer.MeasureText(*font, drawn.text, style->wordWrap ? innerWidth : 0.0f);
      text["fontSize"] = font->PixelSize();
      text["innerWidth"] = innerWidth;
      text["innerHeight"] = innerHeight;
      text["textWidth"] = size.x;
      text["textHeight"] = size.y;
    }
    texts.push_back(std::move(text));
  }
  return texts.dump();
}

// What the page's second task takes over from the first.
struct BrowserGame {
  platform::sdl::DesktopBackend* backend;
  platform::web::WebDevice* device;
  platform::web::WebStore* store;
  platform::Services services;
};

// The second task: the scene, then the browser's frames. A failure is the page's to show.
void StartGameInBrowser(void* opened) {
  BrowserGame& game = *static_cast<BrowserGame*>(opened);
  platform::sdl::DesktopBackend* backend = game.backend;
  platform::web::WebDevice* device = game.device;
  platform::web::WebStore* store = game.store;
  std::string error;
  app::GameSession* session = app::GameSession::Start(
                                  game.services, {"/assets/scene.json", "/assets", "/fonts"},
                                  [store] { return store; }, &error)
                                  .release();
  if (!session) {
    std::cerr << "rungs: " << error << '\n';
    platform::web::TellPageStartFailed();
    return;
  }
  platform::web::InstallProbe(
      {[session] { return app::DumpLayout(session->GetScene().rectangles); },
       [backend] { return DrawnTextsJson(backend->Gui(), backend->Renderer()); },
       [device] {
         return nlohmann::json({{"framesRun", platform::web::FramesRun()},
                                {"framesPresented", platform::web::FramesPresented()},
                                {"longestFrameTime", device->TakeLongestFrame()}})
             .dump();
       },
       [store] {
         nlohmann::json values = nlohmann::json::object();
         for (const auto& [key, value] : store->All()) {
           std::visit([&values, &key = key](auto number) { values[key] = number; }, value);
         }
         return values.dump();
       }});
  platform::web::RunMainLoop(
      {[backend, session, device] {
         // An unchanged frame is neither drawn nor presented: the canvas keeps the last one.
         const bool presented = backend->RunFrame(session->Host());
         device->FrameDone();
         return platform::web::FrameOutcome{!backend->QuitRequested(), presented};
       },
       // A refused save is tried again before the page may be closed.
       [store] { store->Flush(); },
       [backend, device] {
         device->Resumed();
         backend->Renderer().RedrawNextFrame();
       }});
}

// In a web page: the canvas is the window, localStorage holds the store and the browser runs
// the frames. Everything is made once and lives as long as the page. The window and the scene
// are made in two tasks, so that the page never stops answering for both at once.
int RunInBrowser() {
  std::string error;
  platform::sdl::DesktopConfig config;
  config.width = rungs_page_screen_width();
  config.height = rungs_page_screen_height();
  config.fixedPixels = true;
  platform::sdl::DesktopBackend* backend =
      platform::sdl::DesktopBackend::Open(config, &error).release();
  if (!backend) {
    std::cerr << "rungs: cannot draw in the page: " << error << '\n';
    return app::kExitFailure;
  }
  auto* device = new platform::web::WebDevice(backend->Device());
  platform::Services services = backend->GetServices();
  services.device = device;
  auto* storage = new platform::web::LocalStorage();
  auto* store = new platform::web::WebStore(*storage, "rungs.store", [](const std::string& line) {
    std::cerr << "rungs: " << line << '\n';
  });
  store->OnSaveState(platform::web::TellPageSaving);
  platform::web::WatchStore(*store);
  emscripten_async_call(StartGameInBrowser, new BrowserGame{backend, device, store, services}, 0);
  return app::kExitOk;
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
