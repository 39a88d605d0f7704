// The core order, optical and page walk calls of the cable list editor, until built.
#include "cablelist/cable_list_standins.h"

#include "cablelist/cable_changes.h"
#include "cp1250.h"
#include "frame/module_shell.h"

namespace circuit {

namespace {

void Tell(HWND owner, int32_t id, const char* fallback) {
  MessageBoxA(owner, CableModuleText(id, fallback).c_str(), CableModuleText(36201, "Kábellista"_cp.c_str()).c_str(),
              MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool CoreOrderByPositionStandIn(const CableRecord&, int32_t*, int32_t) { return false; }

int32_t CoreArrangeDialogStandIn(HWND owner, int32_t*, int32_t) {
  Tell(owner, 36202, "A kábelerek rendezése ebben a változatban még nem érhető el."_cp.c_str());
  return 0;
}

int32_t OpticalCableDialogStandIn(HWND owner) {
  Tell(owner, 36203, "Az optikai kábel adatai ebben a változatban még nem szerkeszthetők."_cp.c_str());
  return 0;
}

int32_t AllCableTypeChangeStandIn(HWND owner, int32_t) {
  Tell(owner, 36206, "A típuscsere ebben a változatban még nem érhető el."_cp.c_str());
  return 0;
}

void CoreRenumberPageWalkStandIn(HWND owner) {
  Tell(owner, 36204,
       "A kábelerek átszámozása a tervlapokon ebben a változatban még nem érhető el: a kábellista módosításai nem kerültek rögzítésre."_cp
           .c_str());
}

}  // namespace circuit
