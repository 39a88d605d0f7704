// The modification's work area: module globals valid from the element's pick to the end
// of its modification.
#include "goosemodify/modify_area.h"

GooseModifyArea& GooseModify() {
  static GooseModifyArea area;
  return area;
}

int32_t& GooseModifySelectedRow() {
  static int32_t row = -1;
  return row;
}

void GooseModifyAreaClear() {
  GooseModify() = GooseModifyArea{};
  GooseModifySelectedRow() = -1;
}

GooseModifySession& GooseModifyCurrent() {
  static GooseModifySession session;
  return session;
}

GooseModifyPointAt& GooseModifyPoint() {
  static GooseModifyPointAt point;
  return point;
}

std::atomic<int32_t>& GooseModifyCheckEnded() {
  static std::atomic<int32_t> ended{1};
  return ended;
}
