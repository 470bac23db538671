#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dummy/dummy_device.h"
#include "platform/dummy/memory_store.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "support/recording_renderer.h"

namespace menus_test {

// A screen with a recording renderer, a GUI and a device, installed as the platform for the
// lifetime of the object; the services that were installed before come back afterwards.
class Screen {
 public:
  Screen(int width, int height) : renderer(width, height), gui(renderer) {
    previous_ = platform::Installed();
    SetFrameTime(1.0f / 60.0f);
    skin.font = platform::RecordingRenderer::MakeFont("text", 10);
  }
  ~Screen() { platform::Install(previous_); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void Event(platform::GuiEventType type, Vec2 pointer, const std::function<void()>& draw) {
    gui.BeginEvent(type, pointer);
    draw();
    gui.EndEvent();
  }
  // The device is fixed for its life, so a new frame time takes a new device.
  void SetFrameTime(float seconds) {
    platform::DummyDevice::Config config;
    config.width = renderer.ScreenWidth();
    config.height = renderer.ScreenHeight();
    config.deltaTime = seconds;
    device.emplace(config, nullptr);
    platform::Services services = previous_;
    services.renderer = &renderer;
    services.gui = &gui;
    services.device = &*device;
    services.store = &store;
    platform::Install(services);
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

  platform::RecordingRenderer renderer;
  platform::Gui gui;
  std::optional<platform::DummyDevice> device;
  platform::MemoryStore store;
  platform::Skin skin;

 private:
  platform::Services previous_;
};

}  // namespace menus_test
