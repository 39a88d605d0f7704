// The modify command's state and another field's device database, kept module-wide.
#include "booleanmodify/modify_state.h"

BooleanModifyWork& BooleanModify() {
  static BooleanModifyWork work;
  return work;
}

OtherFieldDeviceDatabase& OtherFieldDevices() {
  static OtherFieldDeviceDatabase state;
  return state;
}
