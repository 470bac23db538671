// The scene reader: any text gives a scene or one line, never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/scene_loader.h"
#include "platform/dummy/silent_audio.h"
#include "platform/services.h"
#include "support/recording_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::RecordingRenderer renderer(960, 640);
  platform::SilentAudio audio(nullptr);
  platform::Services services;
  services.renderer = &renderer;
  services.audio = &audio;
  platform::Install(services);
  const app::SceneSources sources{"scene.json", RUNGS_FUZZ_ASSETS, RUNGS_FUZZ_ASSETS};
  app::LoadedScene loaded = app::LoadSceneText(
      std::string(reinterpret_cast<const char*>(data), size), sources, renderer, audio);
  // A refusal has to carry a reason, and the reason has to fit on one line.
  if (!loaded.scene && loaded.error.find('\n') != std::string::npos) std::abort();
  if (!loaded.scene && loaded.error.empty()) std::abort();
  // The scene goes first, while the renderer and audio it was loaded with are still installed. The
  // services are cleared after it, as they point at locals that die on return.
  loaded.scene.reset();
  platform::Install({});
  return 0;
}
