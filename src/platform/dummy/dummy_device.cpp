#include "platform/dummy/dummy_device.h"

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

// The debug line is for the trace: on standard error it would read as part of a run's
// error message.
void DummyDevice::Log(const std::string& line) {
  if (trace_) trace_->Log(line);
}

}  // namespace platform
