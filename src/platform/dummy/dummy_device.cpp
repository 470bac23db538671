#include "platform/dummy/dummy_device.h"

#include <iostream>

namespace platform {

DummyDevice::DummyDevice(const Config& config, Trace* trace)
    : config_(config), trace_(trace), random_(config.seed) {}

void DummyDevice::Vibrate() {
  if (trace_) trace_->Vibrate();
}

void DummyDevice::Quit() {
  quitRequested_ = true;
  if (trace_) trace_->Quit();
}

void DummyDevice::Log(const std::string& line) {
  std::cerr << line << '\n';
  if (trace_) trace_->Log(line);
}

}  // namespace platform
