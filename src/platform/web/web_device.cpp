/*
 * Supplies frame times and passes vibration and log lines to the browser. FrameDone closes a
 * frame: it records the time DeltaTime gave and ends the resumed state.
 */
#include "platform/web/web_device.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>

namespace platform::web {

namespace {

// One short pulse, as a phone's notification buzz.
constexpr int kVibrationMilliseconds = 60;

// clang-format off
EM_JS(void, rungs_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(void, rungs_console_log, (const char* line), {
  console.log(UTF8ToString(line));
});
// clang-format on

}  // namespace

float WebDevice::DeltaTime() const {
  // A resumed frame repeats the last ordinary frame's time.
  return resumed_ ? lastFrame_ : inner_.DeltaTime();
}

void WebDevice::FrameDone() {
  // Must be read before resumed_ is cleared, or the inner device's time would be recorded instead.
  const float given = DeltaTime();
  longest_ = std::max(longest_, given);
  if (!resumed_) lastFrame_ = given;
  resumed_ = false;
}

float WebDevice::TakeLongestFrame() {
  const float longest = longest_;
  // Resetting makes each answer cover only the frames since the previous call.
  longest_ = 0.0f;
  return longest;
}

void WebDevice::Vibrate() {
  rungs_vibrate(kVibrationMilliseconds);
}

void WebDevice::Log(const std::string& line) {
  rungs_console_log(line.c_str());
}

}  // namespace platform::web

#endif  // __EMSCRIPTEN__
