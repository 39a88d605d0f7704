// The events of the GOOSE configuration towards its hosting box.
#include "gooseconfig/goose_box_events.h"

namespace {

GooseBoxEvents& Installed() {
  static GooseBoxEvents events;
  return events;
}

}  // namespace

void GooseBoxEventsInstall(const GooseBoxEvents& events) { Installed() = events; }

void GooseMessageRowsChanged(HWND box) {
  if (Installed().messageRowsChanged) Installed().messageRowsChanged(box);
}

void GooseInputsChanged(HWND box) {
  if (Installed().inputsChanged) Installed().inputsChanged(box);
}

void GooseInputRowsChanged(HWND box) {
  if (Installed().inputRowsChanged) Installed().inputRowsChanged(box);
}
