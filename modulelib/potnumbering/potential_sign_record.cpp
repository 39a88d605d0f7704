// The edited sign, the search's sign and the jump target of the module run.
#include "potnumbering/potential_sign_record.h"

#include <cstring>

#include "frame/frame_utils.h"

using namespace modulekit;

namespace potnumbering {

logical::PotentialDisplayRecord PotencialToSignRecord(const logical::Potencial& row) {
  logical::PotentialDisplayRecord r;
  std::memset(&r, 0, sizeof r);
  if (row.ID < 1) {
    BoundedStrCopy(r.name, "-Not found-", sizeof r.name);
    r.id = -1;
    return r;
  }
  BoundedStrCopy(r.name, row.NAME.c_str(), sizeof r.name);
  r.state = row.STATE;
  r.equalId = row.POT_EQUAL_ID;
  r.mainGroup = row.MAIN_GROUP_ID;
  r.subGroupId = row.SUB_GROUP_ID;
  r.alphabeticId = row.ALPHABETIC_ID;
  r.number = static_cast<int16_t>(row.NUMBER);
  r.fixCode = static_cast<int16_t>(row.FIXID_CODE);
  r.controlSwitch = static_cast<int16_t>(row.CONTROL_SWITCH);
  r.placeCode = static_cast<int16_t>(row.PLACE_CODE);
  r.directionCode = static_cast<int16_t>(row.DIRECTION_CODE);
  r.prefixCode = static_cast<int16_t>(row.PREFIX_CODE);
  r.prefixField = static_cast<int16_t>(row.PREFIX_FIELD);
  BoundedStrCopy(r.prefix, row.PREFIX.c_str(), sizeof r.prefix);
  r.posField = row.POS_FIELD;
  r.posPage = row.POS_PAGE;
  r.posX = row.POS_X;
  r.posY = row.POS_Y;
  r.id = row.ID;
  return r;
}

logical::PotentialDisplayRecord& EditedPotentialSign() {
  static logical::PotentialDisplayRecord record{};
  return record;
}

logical::PotentialDisplayRecord& SearchPotentialSign() {
  static logical::PotentialDisplayRecord record{};
  return record;
}

PotentialJumpTarget& PotentialJump() {
  static PotentialJumpTarget target;
  return target;
}

void PotentialJumpClear() { PotentialJump() = PotentialJumpTarget{}; }

}  // namespace potnumbering
