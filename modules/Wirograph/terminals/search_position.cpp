// The saved places of the terminal search dialogs.
#include "terminals/search_position.h"

#include "frame/user_settings.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "Dialog-Positions";

}  // namespace

void SearchPositionRestore(SearchDialogPosition& p, HWND dialog) {
  if (!p.read) {
    int32_t at[2] = {};
    WindowTopLeftGet(dialog, at);
    p.defaultX = at[0], p.defaultY = at[1];
    const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    SettingIntRead(kSection, p.keyX, &p.x, &p.savedX, left, left + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    SettingIntRead(kSection, p.keyY, &p.y, &p.savedY, top, top + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    p.read = true;
  }
  WindowMoveToSaved(dialog, p.x, p.y);
}

void SearchPositionFollow(SearchDialogPosition& p, HWND dialog) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  int32_t at[2] = {};
  WindowTopLeftGet(dialog, at);
  p.x = at[0], p.y = at[1];
}

void SearchPositionDefault(SearchDialogPosition& p, HWND dialog) {
  if (p.defaultX == DIALOG_POS_UNSET) return;
  WindowMoveToSaved(dialog, p.defaultX, p.defaultY);
  SearchPositionFollow(p, dialog);
}

void SearchPositionSave(const SearchDialogPosition& p) {
  SettingIntWrite(kSection, p.keyX, p.savedX, p.x);
  SettingIntWrite(kSection, p.keyY, p.savedY, p.y);
}
