// The module's one GOOSE work state.
#include "goose/goose_records.h"

GooseGraphicsState& GooseGraphics() {
  static GooseGraphicsState state;
  return state;
}
