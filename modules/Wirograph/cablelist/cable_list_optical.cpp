// The cable list editor's calls of the optical dialog.
#include "cablelist/cable_list_optical.h"

#include "cablelist/cable_changes.h"
#include "cables/cable_edit_table.h"
#include "cables/cable_data.h"
#include "cables/optical_cable.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace circuit {

int32_t CableListOpticalDialog(HWND owner, CableEditEntry& entry) {
  // The optical dialog works on the module's cable of the loaded cable file: the entry's
  // field's file is loaded for it and the module's own file comes back afterwards.
  CableStoreKept keep;
  if (!CableFieldFileOpen(entry.fieldIndex + 1)) {
    MessageBeep(0);
    return 0;
  }
  CableWorkingSet& work = CableWork();
  const CableWorkingSet kept = work;
  work.number = entry.cableIndex + 1;
  work.cableField = entry.fieldIndex + 1;
  Cables().record = entry.current;
  const int32_t result = OpticalCableDialog(owner);
  if (result != 0) entry.current = Cables().record;
  work = kept;
  return result;
}

}  // namespace circuit
