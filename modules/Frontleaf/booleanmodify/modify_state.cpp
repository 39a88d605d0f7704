// The modify command's state, kept module-wide.
#include "booleanmodify/modify_state.h"

BooleanModifyWork& BooleanModify() {
  static BooleanModifyWork work;
  return work;
}
