// The cable list editor's calls of the optical dialog, and of the core renumbering page
// walk until it is built.
#include "cablelist/cable_list_standins.h"

#include "cablelist/cable_changes.h"
#include "cablelist/cable_edit_table.h"
#include "cables/cable_data.h"
#include "cables/optical_cable.h"
#include "cp1250.h"
#include "frame/module_shell.h"

namespace circuit {

namespace {

void Tell(HWND owner, int32_t id, const char* fallback) {
  MessageBoxA(owner, CableModuleText(id, fallback).c_str(), CableModuleText(36201, "Kábellista"_cp.c_str()).c_str(),
              MB_OK | MB_ICONINFORMATION);
}

}  // namespace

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

void CoreRenumberPageWalkStandIn(HWND owner) {
  Tell(owner, 36204,
       "A kábelerek átszámozása a tervlapokon ebben a változatban még nem érhető el: a kábellista módosításai nem kerültek rögzítésre."_cp
           .c_str());
}

}  // namespace circuit
