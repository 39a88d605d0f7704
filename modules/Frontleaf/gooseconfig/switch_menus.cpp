// Switch menus of the GOOSE configuration lists.
#include "gooseconfig/switch_menus.h"

#include "cp1250.h"
#include "ell.h"
#include "frame/module_shell.h"

namespace {

std::string HostDoubleClickText() {
  char text[64] = {};
  const Ell* ell = ModuleEll();
  if (ell && ell->ResourceInstance && LoadStringA(ell->ResourceInstance, 208, text, sizeof text) > 0) return text;
  return "Dupla...";
}

}  // namespace

std::string SwitchMenuText(bool on) {
  return ModuleString(5007, "Kapcsolás......."_cp) + " ---> " +
         (on ? ModuleString(5008, "Be......."_cp) : ModuleString(5009, "Ki......."_cp)) + "\t " +
         (on ? " /Insert" : " /Delete") + ", " + HostDoubleClickText();
}

void SwitchMenuShow(HWND dialog, const SwitchMenuItems& items) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuA(menu, MF_STRING | (items.canOn ? 0 : MF_GRAYED), static_cast<UINT_PTR>(items.onCommand),
              SwitchMenuText(true).c_str());
  AppendMenuA(menu, MF_STRING | (items.canOff ? 0 : MF_GRAYED), static_cast<UINT_PTR>(items.offCommand),
              SwitchMenuText(false).c_str());
  if (items.extraCommand) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | (items.extraEnabled ? 0 : MF_GRAYED), static_cast<UINT_PTR>(items.extraCommand),
                ModuleString(items.extraText).c_str());
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}
