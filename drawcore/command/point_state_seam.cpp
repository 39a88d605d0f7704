// The running command's slots as the mouse handler and the rubber bands read them.
#include "point_state_seam.h"
#include "command.h"

namespace drawcmd {

int32_t CommandParameter() { return Process().Parameter; }

int32_t CurrentStepFlag() {
  const CommandProcess& p = Process();
  return CurrentStepValid() ? p.Flags[p.CurrentStep] : 0;
}

RubberBandProc CurrentStepRubber() {
  const CommandProcess& p = Process();
  return CurrentStepValid() ? p.RubberBands[p.CurrentStep] : nullptr;
}

}  // namespace drawcmd
