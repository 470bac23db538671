#pragma once

#include <string>

namespace platform {

// A part of the scene whose hooks the host calls. Init runs once after every component of
// the scene exists; Tick and LateTick once per frame; DrawGui once per GUI event.
class Component {
 public:
  virtual ~Component() = default;
  virtual void Init() {}
  virtual void Tick() {}
  virtual void LateTick() {}
  virtual void DrawGui() {}

  // Removes this component from the host; its hooks stop being called after the current one.
  void Destroy() { destroyed_ = true; }
  bool Destroyed() const { return destroyed_; }

 private:
  bool destroyed_ = false;
};

}  // namespace platform
