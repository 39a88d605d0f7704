// The module's open field database unit and its marks.
#include "stores/field_unit.h"

#include "segbase.h"

namespace modulekit {

FieldUnitState& FieldUnit() {
  static FieldUnitState state;
  return state;
}

void FieldUnitWritten() { StoreUnitWritten(FieldUnit().unit); }

void StoreUnitWritten(int unit) {
  DataBaseUnitCloseOpen(unit);
  FieldUnit().projectChanged = 1;
}

}  // namespace modulekit
