#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <variant>

#include "app/game_session.h"
#include "app/layout_dump.h"
#include "app/prechecked_clips.h"
#include "platform/asset_arrivals.h"
#include "platform/gui/style.h"
#include "platform/sdl/asset_landing.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/web/local_storage.h"
#include "platform/web/probe.h"
#include "platform/web/start_steps.h"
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

// The assets that come after the first frame's: the listing is read when the game starts,
// and the page hands over the rest (Module._rungs_web_assets_arrived) when it is in.
platform::sdl::AssetLanding& WebAssets() {
  static platform::sdl::AssetLanding landing(
      "/assets", platform::sdl::AudioOutput::kRate,
      [](const std::string& line) { std::cerr << line << '\n'; });
  return landing;
}
platform::sdl::SdlAudio* webAudio = nullptr;

// Once, before the scene loads or the rest is unpacked, whichever comes first. Without the
// listing every file is taken to be here, and checked as the scene loads.
void ExpectListedAssets() {
  static bool read = false;
  if (read) return;
  read = true;
  if (std::string problem =
          WebAssets().ExpectListed("/assets/files.list", platform::assetArrivals());
      !problem.empty()) {
    std::cerr << "rungs: " << problem << '\n';
  }
}

// What the steps of the start make and hand on; made once, it lives as long as the page.
struct BrowserGame {
  platform::sdl::DesktopBackend* backend = nullptr;
  platform::web::WebDevice* device = nullptr;
  platform::web::WebStore* store = nullptr;
  platform::Services services;
  // The game's audio, with the clips' checks made ahead of the scene's.
  app::PrecheckedClips* clips = nullptr;
  app::GameSession* session = nullptr;
};

// The page's probe: what the game drew, its rectangles, its frames and its store.
void InstallBrowserProbe(const BrowserGame& game) {
  platform::sdl::DesktopBackend* backend = game.backend;
  platform::web::WebDevice* device = game.device;
  platform::web::WebStore* store = game.store;
  app::GameSession* session = game.session;
  platform::web::InstallProbe(
      {[session] { return app::DumpLayout(session->GetScene().rectangles); },
       [backend] { return DrawnTextsJson(backend->Gui(), backend->Renderer()); },
       [device, backend] {
         return nlohmann::json(
                    {{"framesRun", platform::web::FramesRun()},
                     {"framesPresented", platform::web::FramesPresented()},
                     {"longestFrameTime", device->TakeLongestFrame()},
                     {"drawsOfPicturesComing", backend->Renderer().DrawsOfPicturesComing()},
                     {"filesComing", platform::assetArrivals().ComingPaths().size()}})
             .dump();
       },
       [store] {
         nlohmann::json values = nlohmann::json::object();
         for (const auto& [key, value] : store->All()) {
           std::visit([&values, &key = key](auto number) { values[key] = number; }, value);
         }
         return values.dump();
       }});
}

// The scene, over the clips checked ahead. A failure is the page's to show.
platform::web::StepOutcome LoadSession(BrowserGame& game) {
  std::string error;
  platform::Services services = game.services;
  services.audio = game.clips;
  game.session =
      app::GameSession::Load(services, {"/assets/scene.json", "/assets", "/fonts"}, &error)
          .release();
  if (!game.session) {
    std::cerr << "rungs: " << error << '\n';
    platform::web::TellPageStartFailed();
    return platform::web::StepOutcome::kStop;
  }
  return platform::web::StepOutcome::kNext;
}

// The store and the components' Init hooks.
platform::web::StepOutcome BeginSession(BrowserGame& game) {
  platform::web::WebStore* store = game.store;
  // The web store always opens: what localStorage refuses is kept in memory.
  if (!game.session->Begin([store] { return store; })) {
    platform::web::TellPageStartFailed();
    return platform::web::StepOutcome::kStop;
  }
  InstallBrowserProbe(game);
  return platform::web::StepOutcome::kNext;
}

// The browser's frames, from the first one on.
[[noreturn]] void RunFrames(BrowserGame& game) {
  platform::sdl::DesktopBackend* backend = game.backend;
  platform::web::WebDevice* device = game.device;
  platform::web::WebStore* store = game.store;
  app::GameSession* session = game.session;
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
// the frames. Everything is made once and lives as long as the page. The start is a row of
// steps, each a task of its own, so that the page never stops answering for long: the window
// here; the sound clips' checks, one clip a task; the GPU's programs; the scene; the store and
// the screens' Init hooks; the main menu's background read; then the frames. The poster stays over
// the canvas until the first frame is drawn.
int RunInBrowser() {
  const double start = platform::web::StepClock();
  std::string error;
  platform::sdl::DesktopConfig config;
  config.width = rungs_page_screen_width();
  config.height = rungs_page_screen_height();
  config.fixedPixels = true;
  config.soundDeviceLater = true;
  auto* game = new BrowserGame();
  game->backend = platform::sdl::DesktopBackend::Open(config, &error).release();
  if (!game->backend) {
    std::cerr << "rungs: cannot draw in the page: " << error << '\n';
    return app::kExitFailure;
  }
  game->device = new platform::web::WebDevice(game->backend->Device());
  game->services = game->backend->GetServices();
  game->services.device = game->device;
  auto* storage = new platform::web::LocalStorage();
  game->store = new platform::web::WebStore(*storage, "rungs.store", [](const std::string& line) {
    std::cerr << "rungs: " << line << '\n';
  });
  game->store->OnSaveState(platform::web::TellPageSaving);
  platform::web::WatchStore(*game->store);
  platform::web::MeasureStep("window", start);
  using platform::web::StepOutcome;
  // The files that come later are known before any clip is checked.
  ExpectListedAssets();
  webAudio = &game->backend->Audio();
  game->clips = new app::PrecheckedClips(*game->services.audio, app::ClipFilesUnder("/assets"));
  platform::web::RunStartSteps({
      {"sound clip",
       [game] { return game->clips->CheckNext() ? StepOutcome::kAgain : StepOutcome::kNext; }},
      {"drawing",
       [game] {
         game->backend->Renderer().WarmUpDrawing();
         return StepOutcome::kNext;
       }},
      {"scene", [game] { return LoadSession(*game); }},
      {"screens", [game] { return BeginSession(*game); }},
      // The first frame would read it otherwise, on top of its own work.
      {"background",
       [game] {
         game->backend->Renderer().PrepareOneNow();
         return StepOutcome::kNext;
       }},
      {"background texture",
       [game] {
         game->backend->Renderer().TakeUpOnePrepared();
         return StepOutcome::kNext;
       }},
      {"frames", [game]() -> StepOutcome { RunFrames(*game); }},
  });
  return app::kExitOk;
}

}  // namespace

// The page's second package of assets, `size` bytes at `bytes`, written out: 1 when it fits
// the listing. The page then has it checked, a slice a task (rungs_web_check_arrived).
// The page's touches until one answers 1: a browser starts sound only from a touch, and its
// sound context, made at start, was one of the start's longest tasks.
extern "C" EMSCRIPTEN_KEEPALIVE int rungs_web_open_sound() {
  if (!webAudio) return 0;
  webAudio->OpenDevice();
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int rungs_web_assets_arrived(const std::uint8_t* bytes, int size) {
  if (!bytes || size < 0) return 0;
  ExpectListedAssets();
  return WebAssets().Take(std::vector<std::uint8_t>(bytes, bytes + size), 2) ? 1 : 0;
}

// Checks the files that have arrived for a few milliseconds, lands those that pass, and starts
// the music waiting for its file: answers how many files are left to check.
extern "C" EMSCRIPTEN_KEEPALIVE int rungs_web_check_arrived() {
  // Written out first, a few milliseconds a task too.
  if (const std::size_t writing = WebAssets().WriteSome(std::chrono::milliseconds(4)))
    return static_cast<int>(writing);
  const std::size_t left =
      WebAssets().CheckArrived(platform::assetArrivals(), std::chrono::milliseconds(4));
  if (webAudio) webAudio->FilesArrived();
  return static_cast<int>(left);
}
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
