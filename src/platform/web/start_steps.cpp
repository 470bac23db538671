#include "platform/web/start_steps.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstddef>
#include <utility>

namespace platform::web {

namespace {

// clang-format off
EM_JS(double, rungs_step_clock, (), { return performance.now(); });
EM_JS(void, rungs_measure_step, (const char* name, double start), {
  if (performance.measure) performance.measure('rungs: ' + UTF8ToString(name), { start: start });
});
// clang-format on

// The start outlives the task that began it: it is made once and lives as long as the page.
std::vector<StartStep>* steps = nullptr;
std::size_t next = 0;

void RunNextStep(void*) {
  StartStep& step = (*steps)[next];
  const double start = StepClock();
  const StepOutcome outcome = step.run();
  MeasureStep(step.name, start);
  if (outcome == StepOutcome::kStop) return;
  if (outcome == StepOutcome::kNext && ++next == steps->size()) return;
  // A timer, not a promise: the browser paints and takes input before it fires.
  emscripten_async_call(RunNextStep, nullptr, 0);
}

}  // namespace

void RunStartSteps(std::vector<StartStep> given) {
  if (given.empty()) return;
  steps = new std::vector<StartStep>(std::move(given));
  next = 0;
  emscripten_async_call(RunNextStep, nullptr, 0);
}

double StepClock() {
  return rungs_step_clock();
}

void MeasureStep(const char* name, double start) {
  rungs_measure_step(name, start);
}

}  // namespace platform::web

#endif  // __EMSCRIPTEN__
