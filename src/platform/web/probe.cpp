/*
 * Answers the page's questions about the running game. InstallProbe keeps a set of functions; an
 * exported entry runs the matching one and hands its text back as a C string.
 */
#include "platform/web/probe.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <utility>

namespace platform::web {

namespace {

Probe installed;
// The last answer stays valid until the next question of the same kind.
std::string layoutAnswer;
std::string textsAnswer;
std::string framesAnswer;
std::string storeAnswer;

// The pointer leads into `answer`, so that string must outlive the call. A question with no
// function installed answers the JSON text null, not a null pointer.
const char* Answer(const std::function<std::string()>& question, std::string& answer) {
  answer = question ? question() : std::string("null");
  return answer.c_str();
}

}  // namespace

void InstallProbe(Probe probe) {
  installed = std::move(probe);
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* rungs_probe_layout() {
  using namespace platform::web;
  return Answer(installed.layout, layoutAnswer);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rungs_probe_texts() {
  using namespace platform::web;
  return Answer(installed.texts, textsAnswer);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rungs_probe_frames() {
  using namespace platform::web;
  return Answer(installed.frames, framesAnswer);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rungs_probe_store() {
  using namespace platform::web;
  return Answer(installed.store, storeAnswer);
}

#endif  // __EMSCRIPTEN__
