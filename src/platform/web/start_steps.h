#pragma once

#include <functional>
#include <vector>

namespace platform::web {

// What a step of the start asks for next.
enum class StepOutcome {
  kNext,   // done: the next step follows in a task of its own
  kAgain,  // more of the same: this step runs again in a task of its own
  kStop,   // the start cannot go on; the step has told the page why
};

struct StartStep {
  // Its name in the page's performance timeline ("rungs: NAME").
  const char* name;
  std::function<StepOutcome()> run;
};

// Runs the steps in order, each in a browser task of its own after the caller's, so that the
// page paints and answers between them; the last step may hand the page over to the main loop
// and never return. Each run of a step is measured in the page's performance timeline, so
// that a trace tells the start's tasks apart.
void RunStartSteps(std::vector<StartStep> steps);

// The page's clock in milliseconds, and a measure "rungs: NAME" from `start` to now in its
// performance timeline: for work of the start that is not a step.
double StepClock();
void MeasureStep(const char* name, double start);

}  // namespace platform::web
