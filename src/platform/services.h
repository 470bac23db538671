#pragma once

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/store.h"

namespace platform {

class Gui;

// The services of the running backend. The backend installs them before any component
// exists; the game reaches the machine through these alone.
struct Services {
  Renderer* renderer = nullptr;
  Gui* gui = nullptr;
  Input* input = nullptr;
  Audio* audio = nullptr;
  KeyValueStore* store = nullptr;
  Device* device = nullptr;
};

Services& Installed();
void Install(const Services& services);

inline Renderer& renderer() {
  return *Installed().renderer;
}
inline Gui& gui() {
  return *Installed().gui;
}
inline Input& input() {
  return *Installed().input;
}
inline Audio& audio() {
  return *Installed().audio;
}
inline KeyValueStore& store() {
  return *Installed().store;
}
inline Device& device() {
  return *Installed().device;
}

}  // namespace platform
