// Steps of the generation that later work builds: each says so in the error list once
// per place and run (the step's name as the detail line) and returns.
#include "fitting_standins.h"

#include <cstdio>
#include <set>
#include <string>

#include "cp1250.h"
#include "connection_rows.h"
#include "fitting_plans.h"
#include "plans/error_log.h"

namespace {

struct Missing {
  std::set<std::string> told;
  int32_t count = 0;
};
Missing& State() {
  static Missing state;
  return state;
}

void Tell(const char* step) {
  Missing& m = State();
  if (!m.told.insert(step).second) return;
  ++m.count;
  ErrorListAddMessage(kFitStepMissingMessage, -1, -1, -1);
  HibaNaplo(kErrorContinuation, cp1250::FromUtf8(step).c_str());
}

}  // namespace

int32_t FittingMissingStepCount() { return State().count; }
void FittingMissingStepsReset() { State() = Missing{}; }
void FittingMissingStepsPlaceEnd() { State().told.clear(); }

void ReportTerminalStripChangesStandIn() { Tell("Sorkapocsléc generálás és változásjelentés"); }
