// The in-board partner's field for the Boolean editor.
#include "booleanmodify/device_fields.h"

#include "booleanmodify/modify_state.h"
#include "plans/field_group_dialogs.h"
#include "stores/field_unit.h"

using namespace modulekit;
using namespace modulelib;

int32_t BoardInputFieldChoose(HWND dialog) {
  BooleanModifyWork& m = BooleanModify();
  m.linkFlags = 0;
  const int32_t target = m.work.connect.TargetField;
  const int32_t start = target >= 1 && target <= 255 ? target : FieldUnit().currentField;
  const int32_t chosen = FieldSelectDlg(dialog, 0, 0, start);
  if (chosen < 1 || chosen > 255) return 1;
  m.partnerField = chosen;
  if (!FieldDeviceDatabaseAccepted(dialog, chosen)) return 1;
  m.linkFlags = chosen == FieldUnit().currentField ? kLinkHere : kLinkOtherField;
  return 0;
}
