// The type buttons of the device dialogs, and the type change and removal.
#include "plans/device_type.h"

#include "cp1250.h"
#include "frame/module_log.h"
#include "stores/apparatus.h"
#include "win32_user.h"

namespace {

constexpr int kTypeButtons[3] = {10305, 1640, 10214};
constexpr int kWithoutTypeButton = 10304;

// The type change and removal are not built yet: the user hears it and the device keeps
// its type.
void NotYet(const char* what) {
  MessageBeep(MB_ICONWARNING);
  ModuleSystemLog(what, "A készülék típusa változatlan."_cp.c_str());
}

}  // namespace

void ShowTypeButtons(HWND dialog) {
  const bool typed = Apparatus().record.typeNumber > 0;
  for (int id : kTypeButtons) EnableWindow(GetDlgItem(dialog, id), typed);
  HWND button = GetDlgItem(dialog, kWithoutTypeButton);
  EnableWindow(button, TRUE);
  SetWindowTextA(button, typed ? "Típus nélkül"_cp.c_str() : "Típus nélkül >>>"_cp.c_str());
}

void ReplaceDeviceType(HWND) { NotYet("Típus módosítása nem érhető el"_cp.c_str()); }

int RemoveDeviceType(HWND) {
  NotYet("Típus törlése nem érhető el"_cp.c_str());
  return 1;
}
