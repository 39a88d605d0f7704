// The appended types of the device being edited, over the module library's type tables.
#include "devices/appended_types.h"

#include <cstring>

#include "devices/device_edit_state.h"
#include "plans/device_appended_types.h"
#include "stores/apparatus.h"

int32_t AppendedDesignationUsed(const char* text) { return PartSignInUse(text, -1) ? 1 : 0; }

void ClearAppendedTypes(ApparatusRecord& record) {
  for (int32_t i = 0; i < kApparatusGroups; ++i) {
    record.groupType[i] = 0;
    record.groupSecond[i] = 0;
    record.tableA[i] = 0;
    record.tableB[i] = 0;
  }
  std::memset(record.groupTypeText, 0, sizeof record.groupTypeText);
  std::memset(record.groupNominal, 0, sizeof record.groupNominal);
  record.tableAStart = 0;
  record.tableBStart = 0;
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  e.recordChanged = true;
  e.partMoveAllowed = false;
}
