#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/dummy/memory_store.h"
#include "platform/dummy/silent_audio.h"
#include "platform/dummy/tracing_store.h"
#include "platform/gui/gui.h"
#include "platform/gui/style.h"
#include "platform/services.h"
#include "platform/touch_tracker.h"
#include "platform/trace.h"
#include "support/recording_renderer.h"

namespace test_support {

// The headless services a whole game runs on in a test: recording renderer, GUI, touch
// tracker, a traced memory store and silent audio, so that every call a player would notice
// lands in `trace`. The owner brings the device. The services installed before come back
// when this goes.
class HeadlessPlatform {
 public:
  HeadlessPlatform(int width, int height) : renderer(width, height), gui(renderer) {
    previous_ = platform::Installed();
  }
  virtual ~HeadlessPlatform() { platform::Install(previous_); }
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // Every service of this platform, with `device` for the device.
  void InstallWith(platform::Device& device) {
    platform::Services services;
    services.renderer = &renderer;
    services.gui = &gui;
    services.input = &input;
    services.audio = &audio;
    services.store = &store;
    services.device = &device;
    platform::Install(services);
  }

  // Trace lines from `mark` on; a mark is Mark()'s answer.
  std::size_t Mark() const { return trace.Lines().size(); }
  std::vector<std::string> TraceSince(std::size_t mark) const {
    const std::vector<std::string>& lines = trace.Lines();
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, lines.size())), lines.end()};
  }
  int StoredInt(const std::string& key, int fallback = -99) {
    return memoryStore.GetInt(key, fallback);
  }

  platform::Trace trace;
  platform::MemoryStore memoryStore;
  platform::TracingStore store{memoryStore, trace};
  platform::RecordingRenderer renderer;
  platform::Gui gui;
  platform::TouchTracker input;
  platform::SilentAudio audio{&trace};
  platform::Skin skin;

 private:
  platform::Services previous_;
};

}  // namespace test_support
