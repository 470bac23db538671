#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dummy/dummy_device.h"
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

// The headless services a game runs on in a test: recording renderer, GUI, touch tracker, a
// traced memory store and silent audio, so that every call a player would notice lands in
// `trace`. The owner brings the device. The services installed before come back when this
// goes.
class HeadlessPlatform {
 public:
  HeadlessPlatform(int width, int height) : renderer(width, height), gui(renderer) {
    previous_ = platform::Installed();
    skin.font = platform::RecordingRenderer::MakeFont("text", 10);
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

  // One GUI event in which `draw` runs the DrawGui hooks that take part.
  void Event(platform::GuiEventType type, Vec2 pointer, const std::function<void()>& draw) {
    gui.BeginEvent(type, pointer);
    draw();
    gui.EndEvent();
  }
  // A layout and a repaint event; answers the texts the repaint drew.
  std::vector<std::string> Repaint(const std::function<void()>& draw) {
    Event(platform::GuiEventType::Layout, {}, draw);
    Event(platform::GuiEventType::Repaint, {}, draw);
    std::vector<std::string> texts;
    for (const platform::DrawnText& drawn : gui.LastRepaintTexts()) texts.push_back(drawn.text);
    return texts;
  }
  // A press and a release at one screen point, each its own event after a layout event.
  void Click(Vec2 point, const std::function<void()>& draw) {
    Event(platform::GuiEventType::Layout, point, draw);
    Event(platform::GuiEventType::MouseDown, point, draw);
    Event(platform::GuiEventType::Layout, point, draw);
    Event(platform::GuiEventType::MouseUp, point, draw);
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

// The headless platform with a dummy device of a chosen frame time: for a test that draws one
// or two components by hand, without the rest of the scene.
class Screen : public HeadlessPlatform {
 public:
  Screen(int width, int height) : HeadlessPlatform(width, height) { SetFrameTime(1.0f / 60.0f); }

  // The device is fixed for its life, so a new frame time takes a new device.
  void SetFrameTime(float seconds) {
    platform::DummyDevice::Config config;
    config.width = renderer.ScreenWidth();
    config.height = renderer.ScreenHeight();
    config.deltaTime = seconds;
    device.emplace(config, nullptr);
    InstallWith(*device);
  }

  std::optional<platform::DummyDevice> device;
};

}  // namespace test_support
